#include "platform/printing/testing/PdfRaster.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "testsupport/Subprocess.h"

namespace printingtest {

namespace fs = std::filesystem;

namespace {

// Binary PGM with an 8-bit maximum.
GreyPage ReadPgm(const fs::path& path) {
    GreyPage page;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> page.width >> page.height >> maximum;
    in.get();
    if (!in || magic != "P5" || maximum != 255 || page.width <= 0 || page.height <= 0) {
        page.error = "not an 8-bit PGM: " + path.string();
        return page;
    }
    page.pixels.resize(size_t(page.width) * size_t(page.height));
    in.read(reinterpret_cast<char*>(page.pixels.data()), std::streamsize(page.pixels.size()));
    if (!in) page.error = "short PGM: " + path.string();
    return page;
}

} // namespace

int GreyPage::DarkCount(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) count += At(x, y) < 128;
    return count;
}

GreyPage RenderPdfPage(const fs::path& pdf, int dpi) {
    const std::string program = "/usr/bin/pdftoppm";
    GreyPage failed;
    if (access(program.c_str(), X_OK) != 0) {
        failed.error = "pdftoppm is not installed (Debian package poppler-utils)";
        return failed;
    }
    const fs::path prefix = pdf.string() + ".page";
    const testsupport::RunResult run =
        testsupport::RunProgram({program, "-r", std::to_string(dpi), "-gray", "-aa", "no", "-aaVector", "no",
                                 "-singlefile", "-f", "1", "-l", "1", pdf.string(), prefix.string()});
    if (!run.Succeeded()) {
        failed.error = "pdftoppm could not render " + pdf.string() + ": " + run.Describe();
        return failed;
    }
    GreyPage page = ReadPgm(prefix.string() + ".pgm");
    std::error_code ignored;
    fs::remove(prefix.string() + ".pgm", ignored);
    return page;
}

} // namespace printingtest
