#include "win32_taskdialog.h"
#include "win32_text.h"
#include "win32sim.h"

#include <deque>
#include <mutex>

namespace {

struct Responder {
    std::mutex lock;
    std::deque<std::string> script;
    std::vector<win32sim::AlertRecord> records;
};

Responder& responder() {
    static Responder* r = new Responder; // never destroyed: a dialog may still be answered during exit
    return *r;
}

std::string utf8(LPCWSTR text) {
    if (text == nullptr || *text == 0)
        return {};
    int length = 0;
    while (text[length] != 0)
        ++length;
    int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
    return out;
}

struct Button {
    int id;
    std::string label;
};

} // namespace

extern "C" HRESULT TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radioButton,
                                      BOOL* verificationChecked) {
    if (config == nullptr || config->cbSize < sizeof(TASKDIALOGCONFIG) ||
        (config->cButtons > 0 && config->pButtons == nullptr))
        return E_INVALIDARG;
    if (config->dwCommonButtons != 0)
        return E_NOTIMPL;
    std::vector<Button> buttons;
    for (UINT i = 0; i < config->cButtons; ++i) {
        if (config->pButtons[i].pszButtonText == nullptr)
            return E_INVALIDARG;
        buttons.push_back({config->pButtons[i].nButtonID, utf8(config->pButtons[i].pszButtonText)});
    }
    if (buttons.empty())
        buttons.push_back({IDOK, "OK"});

    size_t chosen = 0;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].id == config->nDefaultButton) {
            chosen = i;
            break;
        }
    win32sim::AlertRecord record{utf8(config->pszWindowTitle), utf8(config->pszContent), {}, {}};
    for (const Button& b : buttons)
        record.labels.push_back(b.label);

    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    if (!r.script.empty()) {
        std::string scripted = r.script.front();
        r.script.pop_front();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].label == scripted) {
                chosen = i;
                break;
            }
    }
    record.answer = buttons[chosen].label;
    r.records.push_back(std::move(record));
    if (button != nullptr)
        *button = buttons[chosen].id;
    if (radioButton != nullptr)
        *radioButton = 0;
    if (verificationChecked != nullptr)
        *verificationChecked = FALSE;
    return S_OK;
}

namespace win32sim {

void scriptAlertAnswers(const std::vector<std::string>& labels) {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.script.assign(labels.begin(), labels.end());
}

std::vector<AlertRecord> alerts() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.records;
}

void clearAlerts() {
    Responder& r = responder();
    std::lock_guard<std::mutex> guard(r.lock);
    r.records.clear();
    r.script.clear();
}

} // namespace win32sim
