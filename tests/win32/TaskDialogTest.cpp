// Task dialogs answered by the stand-in's alert responder: the script, the default button, and the records.
#include "win32sim.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A task dialog record together with the buttons it points to. The vector is moved into the member
// before config takes its address, so the buttons live as long as the object. Use it in place,
// because a copy's pButtons would still refer to the first object's vector. The texts stay the
// caller's and must outlive it; the tests pass literals.
struct Dialog {
    std::vector<TASKDIALOG_BUTTON> buttons;
    TASKDIALOGCONFIG config{};

    Dialog(const wchar_t* title, const wchar_t* message, std::vector<TASKDIALOG_BUTTON> given, int defaultButton)
        : buttons(std::move(given)) {
        config.cbSize = sizeof(config);
        config.pszWindowTitle = title;
        config.pszContent = message;
        config.cButtons = UINT(buttons.size());
        config.pButtons = buttons.empty() ? nullptr : buttons.data();
        config.nDefaultButton = defaultButton;
    }
};

bool sameRecord(const win32sim::AlertRecord& a, const win32sim::AlertRecord& b) {
    return a.title == b.title && a.message == b.message && a.labels == b.labels && a.answer == b.answer;
}

// The answer is the scripted label if the dialog has a button with it, else the default button,
// else the first one. Default id 99 belongs to no button, so the result is id 10. The dialog takes
// wide text and the records hold UTF-8, so U+00E9 is expected as the bytes C3 A9.
TEST(TaskDialog, TheScriptElseTheDefaultButtonAnswersAndEachDialogIsRecorded) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        int defaultButton;
        int expectedId;
        const char* expectedLabel;
    } cases[] = {
        {"default button", {}, 20, 20, "Keep"},
        {"unknown default: the first", {}, 99, 10, "Discard \xC3\xA9"},
        {"no default: the first", {}, 0, 10, "Discard \xC3\xA9"},
        {"scripted", {"Cancel"}, 20, 30, "Cancel"},
        {"scripted label it lacks: the default", {"Maybe"}, 20, 20, "Keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::clearAlerts();
        win32sim::scriptAlertAnswers(c.script);
        Dialog d(L"Title", L"Line\nnext", {{10, L"Discard \u00e9"}, {20, L"Keep"}, {30, L"Cancel"}}, c.defaultButton);
        // No button has id -1, so a call that reports success without writing the id is caught.
        int chosen = -1;
        ASSERT_EQ(TaskDialogIndirect(&d.config, &chosen, nullptr, nullptr), S_OK);
        EXPECT_EQ(chosen, c.expectedId);
        std::vector<win32sim::AlertRecord> records = win32sim::alerts();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_TRUE(
            sameRecord(records[0], {"Title", "Line\nnext", {"Discard \xC3\xA9", "Keep", "Cancel"}, c.expectedLabel}))
            << records[0].answer;
    }
    win32sim::clearAlerts();
}

TEST(TaskDialog, ScriptedAnswersAreTakenOneADialogInOrder) {
    win32sim::clearAlerts();
    win32sim::scriptAlertAnswers({"No", "Yes"});
    Dialog d(L"T", L"Sure?", {{6, L"Yes"}, {7, L"No"}}, 6);
    // Two answers for three dialogs: No gives id 7, Yes gives 6, and the third falls back on the
    // default id, also 6.
    int answers[3] = {};
    for (int& answer : answers)
        ASSERT_EQ(TaskDialogIndirect(&d.config, &answer, nullptr, nullptr), S_OK);
    EXPECT_EQ(answers[0], 7);
    EXPECT_EQ(answers[1], 6);
    EXPECT_EQ(answers[2], 6) << "the script is spent: the default";
    EXPECT_EQ(win32sim::alerts().size(), 3u);
    win32sim::clearAlerts();
    EXPECT_TRUE(win32sim::alerts().empty());
}

TEST(TaskDialog, WithoutButtonsOneOkButtonAndBadRecordsShowNothing) {
    win32sim::clearAlerts();
    Dialog plain(L"T", L"Done", {}, 0);
    int chosen = -1;
    ASSERT_EQ(TaskDialogIndirect(&plain.config, &chosen, nullptr, nullptr), S_OK);
    EXPECT_EQ(chosen, IDOK);
    ASSERT_EQ(win32sim::alerts().size(), 1u);
    EXPECT_EQ(win32sim::alerts()[0].labels, std::vector<std::string>{"OK"});

    Dialog shortRecord(L"T", L"m", {}, 0);
    shortRecord.config.cbSize = 4;
    Dialog common(L"T", L"m", {}, 0);
    // A request the responder does not support, hence E_NOTIMPL where the malformed records get
    // E_INVALIDARG.
    common.config.dwCommonButtons = 1;
    Dialog nullLabel(L"T", L"m", {{1, nullptr}}, 0);
    Dialog missingButtons(L"T", L"m", {}, 0);
    // Raised after construction, which left pButtons null for the empty list: two buttons are
    // counted and none can be read.
    missingButtons.config.cButtons = 2;
    struct Case {
        const char* name;
        const TASKDIALOGCONFIG* config;
        HRESULT expected;
    } cases[] = {
        {"no record", nullptr, E_INVALIDARG},
        {"short record", &shortRecord.config, E_INVALIDARG},
        {"common buttons", &common.config, E_NOTIMPL},
        {"a button without text", &nullLabel.config, E_INVALIDARG},
        {"buttons counted, none given", &missingButtons.config, E_INVALIDARG},
    };
    // The alert list is not cleared in this loop, so the single record counted after it is the
    // plain dialog's. A refusal must also leave the caller's variable alone, which the odd start
    // value -5 shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int untouched = -5;
        EXPECT_EQ(TaskDialogIndirect(c.config, &untouched, nullptr, nullptr), c.expected);
        EXPECT_EQ(untouched, -5);
    }
    EXPECT_EQ(win32sim::alerts().size(), 1u) << "a refused dialog leaves no record";
    win32sim::clearAlerts();
}

} // namespace
