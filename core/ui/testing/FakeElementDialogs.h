/*
 * Stands in for the element dialog factory and the canvas prompts, so a test scripts what a user
 * would answer and then checks, through log, asked and shown, which dialogs and questions the
 * canvas raised and in what order. Each answer field is read when its dialog opens, so a test sets
 * it before the canvas call that opens it. Most answers stay set and serve every later call. The
 * 2D barcode and image answers are handed back once and then reset, so the next opening of those
 * dialogs cancels.
 */
#pragma once
// Element dialogs and message boxes answered by the test: each dialog hands back the answer
// set for it (nothing = Cancel) and logs its name; messages and questions are logged and
// questions answered from a script.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/ElementDialogs.h"

namespace korvex::uitest {

class FakeElementDialogs : public ElementDialogFactory {
public:
    // The log entry carries the page size: pageWidth 10000 and pageHeight 6000 log "NewTable
    // 10000x6000".
    std::optional<TableDialogResult> NewTable(int32_t pageWidth, int32_t pageHeight) override {
        log.push_back("NewTable " + std::to_string(pageWidth) + "x" + std::to_string(pageHeight));
        return table;
    }
    std::optional<TextDialogResult> NewText(bool multiline, const DataItemNames&) override {
        log.push_back(multiline ? "NewMultiline" : "NewLabel");
        return text;
    }
    std::optional<BarcodeDialogResult> NewBarcode(const DataItemNames&, int32_t dpi) override {
        log.push_back("NewBarcode " + std::to_string(dpi));
        return barcode;
    }
    std::optional<Barcode2DDialogResult> NewBarcode2D(const DataItemNames&) override {
        log.push_back("NewBarcode2D");
        // std::exchange returns the set answer and leaves barcode2D empty. EditBarcode2D reads the
        // same field, so whichever of the two opens first uses the answer up.
        return std::exchange(barcode2D, std::nullopt);
    }
    std::optional<std::wstring> ChoosePictureFile() override {
        log.push_back("ChoosePictureFile");
        return pictureFile;
    }
    std::optional<PaperDialogResult> EditPaper(bool, const DPaper&) override {
        log.push_back("EditPaper");
        return paper;
    }
    std::optional<LineDialogResult> EditLine(const DLine&) override {
        log.push_back("EditLine");
        return line;
    }
    std::optional<ShapeDialogResult> EditBox(const DBox&) override {
        log.push_back("EditBox");
        return shape;
    }
    std::optional<ShapeDialogResult> EditEllipse(const DEllipse&) override {
        log.push_back("EditEllipse");
        return shape;
    }
    std::optional<ShapeDialogResult> EditDiamond(const DDiamond&) override {
        log.push_back("EditDiamond");
        return shape;
    }
    std::optional<TableEditResult> EditTable(const DTable&) override {
        log.push_back("EditTable");
        return tableEdit;
    }
    std::optional<TextDialogResult> EditText(bool multiline, const DataItemNames&, const DLabel&) override {
        log.push_back(multiline ? "EditText multiline" : "EditText");
        // text answers both NewText and EditText; the multiline flag changes only the log entry,
        // never the answer.
        return text;
    }
    std::optional<ImageDialogResult> EditImage(const DataItemNames&, const DImage&) override {
        log.push_back("EditImage");
        return std::exchange(image, std::nullopt);
    }
    std::optional<BarcodeDialogResult> EditBarcode(const DataItemNames&, const DBarcode&) override {
        log.push_back("EditBarcode");
        return barcode;
    }
    std::optional<Barcode2DDialogResult> EditBarcode2D(const DataItemNames&, const DBarcode2D&) override {
        log.push_back("EditBarcode2D");
        return std::exchange(barcode2D, std::nullopt);
    }
    std::optional<PathDialogResult> EditPath(const DPath&) override {
        log.push_back("EditPath");
        return path;
    }

    std::optional<TableDialogResult> table;
    std::optional<TextDialogResult> text;
    std::optional<BarcodeDialogResult> barcode;
    std::optional<Barcode2DDialogResult> barcode2D;
    std::optional<std::wstring> pictureFile;
    std::optional<PaperDialogResult> paper;
    std::optional<LineDialogResult> line;
    // One shape answer serves the box, ellipse and diamond dialogs alike.
    std::optional<ShapeDialogResult> shape;
    std::optional<TableEditResult> tableEdit;
    std::optional<ImageDialogResult> image;
    std::optional<PathDialogResult> path;
    std::vector<std::string> log;
};

class ScriptedPrompts : public CanvasPrompts {
public:
    void ShowMessage(const std::wstring& text) override { shown.push_back(text); }
    bool AskYesNo(const std::wstring& text) override {
        asked.push_back(text);
        // Answers are taken from the front in order. Once the script runs out, every further
        // question is answered No and is still logged in asked.
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::deque<bool> answers;
    std::vector<std::wstring> shown;
    std::vector<std::wstring> asked;
};

} // namespace korvex::uitest
