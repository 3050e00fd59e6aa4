#pragma once
// A page device that hands every call to a bitmap page the test keeps, so the page can be
// looked at after the code under test has released its device.

#include <memory>
#include <string>

#include "platform/printing/BitmapPageDevice.h"

namespace printingtest {

class SharedPageDevice : public printing::PageDevice {
public:
    explicit SharedPageDevice(std::shared_ptr<printing::BitmapPageDevice> page) : page_(std::move(page)) {}
    bool StartJob(const std::string& name) override { return page_->StartJob(name); }
    int PrintableWidth() const override { return page_->PrintableWidth(); }
    int PrintableHeight() const override { return page_->PrintableHeight(); }
    float Dpi() const override { return page_->Dpi(); }
    gfx::Graphics* Page() override { return page_->Page(); }
    bool EndJob() override { return page_->EndJob(); }
    void AbortJob() override { page_->AbortJob(); }

private:
    std::shared_ptr<printing::BitmapPageDevice> page_;
};

} // namespace printingtest
