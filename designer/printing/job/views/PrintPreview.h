#pragma once
// The print preview window. Until the preview and batch print dialog exists this is a
// small modal window "打印预览" that names the label and counts the records of the job.

#include <wx/dialog.h>

#include "designer/printing/job/PrintJob.h"

namespace printing {

// Runs the preview modally for the job (borrowed) and returns how it ended (wxID_CLOSE
// or wxID_CANCEL).
int RunPrintPreview(PrintJob& job, wxWindow* parent = nullptr);

} // namespace printing
