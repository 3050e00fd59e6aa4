#include "platform/printing/CupsPrinters.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/TextConvert.h"
#include "platform/graphics/CairoBackend.h"
#include "platform/graphics/Graphics.h"

namespace printing {

namespace {

constexpr double kHundredthsMmPerInch = 2540.0;
constexpr double kPointsPerInch = 72.0;

std::wstring OptionText(const cups_dest_t& dest, const char* name) {
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? korvex::Utf8ToWide(value) : std::wstring();
}

struct DestsDeleter {
    int count;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};

struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;
using DestInfoPtr = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;

// Media and printable area in 0.01 mm, as the print system reports them.
struct Media {
    double width = 21000, length = 29700;
    double left = 0, top = 0, right = 0, bottom = 0;
};

int MemberInteger(ipp_t* collection, const char* name, int fallback) {
    ipp_attribute_t* member = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return member != nullptr ? ippGetInteger(member, 0) : fallback;
}

// The queue's default media-col: its size and margins. The media keyword alone misleads
// for custom sizes, which every size of a label printer's driver is: the print system's
// lookup of "custom_4x5in_4x5in" answers with another custom size of the driver.
bool DefaultMediaCollection(cups_dest_t* dest, cups_dinfo_t* info, cups_size_t& size) {
    ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media-col");
    if (media == nullptr || ippGetValueTag(media) != IPP_TAG_BEGIN_COLLECTION) return false;
    ipp_t* collection = ippGetCollection(media, 0);
    ipp_attribute_t* dimensions = ippFindAttribute(collection, "media-size", IPP_TAG_BEGIN_COLLECTION);
    if (dimensions == nullptr) return false;
    ipp_t* sizes = ippGetCollection(dimensions, 0);
    size.width = MemberInteger(sizes, "x-dimension", 0);
    size.length = MemberInteger(sizes, "y-dimension", 0);
    size.left = MemberInteger(collection, "media-left-margin", 0);
    size.top = MemberInteger(collection, "media-top-margin", 0);
    size.right = MemberInteger(collection, "media-right-margin", 0);
    size.bottom = MemberInteger(collection, "media-bottom-margin", 0);
    return size.width > 0 && size.length > 0;
}

Media DefaultMedia(cups_dest_t* dest, cups_dinfo_t* info) {
    cups_size_t size{};
    Media media;
    if (!DefaultMediaCollection(dest, info, size) && !cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size))
        return media;
    if (size.width <= 0 || size.length <= 0) return media;
    media.width = size.width;
    media.length = size.length;
    media.left = size.left, media.top = size.top, media.right = size.right, media.bottom = size.bottom;
    if (media.left + media.right >= media.width || media.top + media.bottom >= media.length) {
        media.left = media.top = media.right = media.bottom = 0;
    }
    return media;
}

float DefaultResolution(cups_dest_t* dest, cups_dinfo_t* info, float fallbackDpi) {
    ipp_attribute_t* attribute = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
    if (attribute == nullptr || ippGetValueTag(attribute) != IPP_TAG_RESOLUTION) return fallbackDpi;
    int yres = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int xres = ippGetResolution(attribute, 0, &yres, &units);
    const double dpi = units == IPP_RES_PER_CM ? xres * 2.54 : xres;
    return dpi >= 1 && dpi <= 10000 ? float(dpi) : fallbackDpi;
}

cairo_status_t AppendToVector(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

class CupsPageDevice : public PageDevice {
public:
    CupsPageDevice(DestPtr dest, DestInfoPtr info, float fallbackDpi)
        : dest_(std::move(dest)), info_(std::move(info)), media_(DefaultMedia(dest_.get(), info_.get())),
          dpi_(DefaultResolution(dest_.get(), info_.get(), fallbackDpi)) {}

    ~CupsPageDevice() override {
        if (jobId_ != 0) AbortJob();
    }

    bool StartJob(const std::string& documentName) override {
        if (jobId_ != 0) return false;
        int jobId = 0;
        const ipp_status_t status =
            cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest_.get(), info_.get(), &jobId, documentName.c_str(), 0, nullptr);
        if (status > IPP_STATUS_OK_CONFLICTING || jobId <= 0) return false;
        jobId_ = jobId;
        documentName_ = documentName;
        return OpenPage();
    }

    int PrintableWidth() const override { return ToPixels(media_.width - media_.left - media_.right); }
    int PrintableHeight() const override { return ToPixels(media_.length - media_.top - media_.bottom); }
    float Dpi() const override { return dpi_; }
    gfx::Graphics* Page() override { return graphics_.get(); }

    bool EndJob() override {
        if (jobId_ == 0) return false;
        const bool drawn = ClosePage();
        const bool sent = drawn && SendDocument();
        if (!sent) {
            cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest_.get(), jobId_);
        }
        jobId_ = 0;
        pdf_.clear();
        return sent;
    }

    void AbortJob() override {
        ClosePage();
        if (jobId_ != 0) cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest_.get(), jobId_);
        jobId_ = 0;
        pdf_.clear();
    }

private:
    int ToPixels(double hundredthsMm) const { return int(std::floor(hundredthsMm * dpi_ / kHundredthsMmPerInch)); }
    static double ToPoints(double hundredthsMm) { return hundredthsMm * kPointsPerInch / kHundredthsMmPerInch; }

    bool OpenPage() {
        surface_ = cairo_pdf_surface_create_for_stream(AppendToVector, &pdf_, ToPoints(media_.width),
                                                       ToPoints(media_.length));
        // The drawing sees device pixels from the printable area's corner: the surface's
        // device transform turns them into points, beneath any matrix the drawing sets.
        cairo_surface_set_device_scale(surface_, kPointsPerInch / dpi_, kPointsPerInch / dpi_);
        cairo_surface_set_device_offset(surface_, ToPoints(media_.left), ToPoints(media_.top));
        cr_ = cairo_create(surface_);
        if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
            ClosePage();
            return false;
        }
        graphics_ = std::make_unique<gfx::Graphics>(
            std::make_unique<gfx::CairoBackend>(std::make_unique<gfx::CairoContextTarget>(cr_, dpi_, dpi_)));
        return true;
    }

    // Finishes the PDF; true when it is complete.
    bool ClosePage() {
        graphics_.reset();
        bool ok = false;
        if (cr_ != nullptr) {
            cairo_show_page(cr_);
            ok = cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
            cairo_destroy(cr_);
            cr_ = nullptr;
        }
        if (surface_ != nullptr) {
            cairo_surface_finish(surface_);
            ok = ok && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
            cairo_surface_destroy(surface_);
            surface_ = nullptr;
        }
        return ok;
    }

    bool SendDocument() {
        if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest_.get(), info_.get(), jobId_, documentName_.c_str(),
                                  CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE)
            return false;
        const http_status_t written =
            cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(pdf_.data()), pdf_.size());
        const ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest_.get(), info_.get());
        return written == HTTP_STATUS_CONTINUE && finished <= IPP_STATUS_OK_CONFLICTING;
    }

    DestPtr dest_;
    DestInfoPtr info_;
    Media media_;
    float dpi_;
    int jobId_ = 0;
    std::string documentName_;
    std::vector<uint8_t> pdf_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<gfx::Graphics> graphics_;
};

// "queue/instance" names an instance of a queue.
void SplitDestinationName(const std::string& name, std::string& queue, std::string& instance) {
    const size_t slash = name.find('/');
    queue = name.substr(0, slash);
    instance = slash == std::string::npos ? std::string() : name.substr(slash + 1);
}

} // namespace

std::vector<PrinterDestination> ListPrinterDestinations() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const std::unique_ptr<cups_dest_t, DestsDeleter> owner(dests, DestsDeleter{count});
    std::vector<PrinterDestination> found;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        std::string name = dest.name ? dest.name : "";
        if (dest.instance != nullptr) name += std::string("/") + dest.instance;
        found.push_back({korvex::Utf8ToWide(name), dest.is_default != 0, OptionText(dest, "printer-info"),
                         OptionText(dest, "printer-location"), OptionText(dest, "printer-make-and-model")});
    }
    return found;
}

std::unique_ptr<PageDevice> OpenCupsPageDevice(const std::wstring& printerName, float fallbackDpi) {
    std::string queue, instance;
    SplitDestinationName(korvex::WideToUtf8(printerName), queue, instance);
    // An empty name would select the default printer, which is not what was asked for.
    if (queue.empty() || queue.find('\0') != std::string::npos) return nullptr;
    DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), instance.empty() ? nullptr : instance.c_str()));
    if (!dest) return nullptr;
    DestInfoPtr info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info) return nullptr;
    return std::make_unique<CupsPageDevice>(std::move(dest), std::move(info), fallbackDpi);
}

} // namespace printing
