#!/usr/bin/env python3
"""Plants include lines in a small throwaway tree and checks that check-layers.py refuses
each bad one, naming its file and line, and lets each good one pass."""

import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-layers.py")

# (file, include line, whether the check must refuse it)
CASES = [
    ("platform/graphics/Pen.cpp", '#include "core/model/elements/Line.h"', True),
    ("platform/ports/Port.h", '#include "designer/app/MainFrame.h"', True),
    ("core/print/engine/Job.cpp", '#include "designer/printing/Preview.h"', True),
    ("base/Md5.cpp", '#include "platform/graphics/Bitmap.h"', True),
    ("core/ui/Canvas.cpp", "#include <wx/window.h>", True),
    ("designer/app/MainFrameLogic.cpp", "#include <wx/frame.h>", True),
    ("addin/SheetRows.cpp", "#include <wx/string.h>", True),
    ("core/print/engine/Job.cpp", '#include "testsupport/TempDir.h"', True),
    ("core/print/engine/Job.cpp", '#include "core/print/testing/SymbolReading.h"', True),
    ("core/model/elements/Line.cpp", '#include "../../../platform/graphics/Pen.h"', True),
    ("addin-setup/Main.cpp", '#include "core/model/labelfile/LabelFile.h"', True),
    ("platform/wxhost/HostWindow.cpp", "#include <wx/window.h>", False),
    ("designer/dialogs/views/PaperWizardView.cpp", "#include <wx/dialog.h>", False),
    ("addin/settings/views/PrintSettingDlg.cpp", "#include <wx/dialog.h>", False),
    ("core/model/elements/Line.cpp", '#include "platform/graphics/Pen.h"', False),
    ("core/model/elements/Line.cpp", '#include "base/Rounding.h"', False),
    ("designer/app/Document.cpp", '#include "core/print/engine/QZFContext.h"', False),
    ("platform/graphics/PenTest.cpp", '#include "testsupport/TempDir.h"', False),
    ("core/print/engine/JobTest.cpp", '#include "core/print/testing/SymbolReading.h"', False),
    ("bench/print/PrintBench.cpp", '#include "core/model/labelfile/testing/LabelImageBuilder.h"', False),
    ("fuzz/labelfile/SeedCorpus.cpp", '#include "core/model/elements/testing/SampleDesign.h"', False),
    ("fuzz/image/ImageDecodeFuzzer.cpp", '#include "addin/core/PrintSetting.h"', True),
    ("fuzz/printmode/PrintModeFuzzer.cpp", '#include "designer/app/PrintModeJob.h"', False),
    ("fuzz/catalogue/CatalogueFuzzer.cpp", "#include <wx/dialog.h>", True),
    ("testsupport/demos/views/Gallery.cpp", '#include "designer/data/views/DataDlg.h"', False),
    ("testsupport/demos/views/Gallery.cpp", "#include <wx/frame.h>", False),
    ("testsupport/demos/UiDemo.cpp", "#include <wx/frame.h>", True),
    ("testsupport/demos/UiDemo.cpp", '#include "addin/core/PrintSetting.h"', True),
    ("testsupport/Subprocess.cpp", '#include "designer/app/PrintModeJob.h"', True),
    ("designer/data/views/DataDlg.cpp", '#include "testsupport/demos/views/DialogDemo.h"', True),
    ("core/model/elements/Line.cpp", "#include <vector>", False),
    ("core/model/elements/Line.cpp", '#include "Line.h"', False),
]


def run_check(tree):
    return subprocess.run([sys.executable, CHECK, tree], capture_output=True, text=True)


def main():
    failures = []
    for path, line, refused in CASES:
        with tempfile.TemporaryDirectory() as tree:
            full = os.path.join(tree, path)
            os.makedirs(os.path.dirname(full))
            with open(full, "w") as f:
                f.write("#pragma once\n" + line + "\n")
            result = run_check(tree)
            named = f"{path}:2:" in result.stdout
            if refused and (result.returncode != 1 or not named):
                failures.append(f"not refused: {path}: {line} (exit {result.returncode}: {result.stdout.strip()})")
            if not refused and result.returncode != 0:
                failures.append(f"refused: {path}: {line}: {result.stdout.strip()}")
    for failure in failures:
        print(failure)
    print(f"{len(CASES) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
