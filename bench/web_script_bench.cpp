// Cost of calling a page's script function through the public web view (document, script object, name look-up,
// arguments made and freed, the result turned into text, the completion copied, run and deleted) against the bare
// look-up and Invoke on the same script object of the stand-in.
#include "RatioReporter.h"
#include "UiBenchScene.h"
#include "vkccoreCallback.h"
#include "vkccoreWebView.h"
#include "vkcpuiWebView.h"
#include "win32sim.h"
#include "win32sim_html.h"

#include "afxhtml.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The constructor of LoadedPage registers the function under this wide string but navigates with a
// narrow literal of its own, so the two spellings must stay the same.
const wchar_t* const kPage = L"https://bench.example/";
// The count is tied to directInvoke, whose VARIANT array and DISPPARAMS both say three; kJoined
// must change along with the words.
const std::vector<std::string> kArguments = {"alpha", "beta", "gamma"};
const char* const kJoined = "alpha-beta-gamma";

// The page's function: its three string arguments joined by "-".
HRESULT join(const std::vector<VARIANT>& arguments, VARIANT& result) {
    std::wstring joined;
    for (const VARIANT& argument : arguments) {
        // A value of another kind ends the call before the result is touched.
        if (argument.vt != VT_BSTR)
            return DISP_E_TYPEMISMATCH;
        // The separator depends on text already gathered, not on position: "alpha", "beta" gives
        // "alpha-beta", while a leading empty argument adds no dash.
        if (!joined.empty())
            joined += L'-';
        joined.append(argument.bstrVal, SysStringLen(argument.bstrVal));
    }
    // The string is allocated here and passes to the caller, which frees it, as directInvoke does
    // with VariantClear.
    result.vt = VT_BSTR;
    result.bstrVal = SysAllocStringLen(joined.data(), static_cast<UINT>(joined.size()));
    return S_OK;
}

// Keeps the result the completion reads, as a caller would.
class ReadResult : public vkc::core::Callback {
public:
    // Both are kept by reference, so the view and the string must outlive this object and its
    // clones, and a clone writes to the same string.
    ReadResult(const vkc::core::WebView& view, std::string& out) : view_(view), out_(out) {}
    void execute() override { out_ = view_.lastResult(); }
    Callback* clone() const override { return new ReadResult(*this); }

private:
    const vkc::core::WebView& view_;
    std::string& out_;
};

// A web view in the scene's window with the page loaded.
class LoadedPage {
public:
    LoadedPage() : ui_(L"VkcWebScriptBench", 300, 200), view_(vkc::core::Rect(10, 10, 200, 150)) {
        win32sim::defineScriptFunction(kPage, L"join", &join);
        ui_.window()->addWidget(vkc::core::widgetImpl(view_));
        view_.navigate("https://bench.example/");
        win32sim::pumpMessages();
    }
    // The body runs before either member is destroyed, so the view leaves a window that still
    // exists.
    ~LoadedPage() {
        ui_.window()->removeWidget(vkc::core::widgetImpl(view_));
        win32sim::clearScriptFunctions();
    }
    // A copy would remove the widget and clear the script functions a second time.
    LoadedPage(const LoadedPage&) = delete;
    LoadedPage& operator=(const LoadedPage&) = delete;

    vkc::core::WebView& view() { return view_; }
    // Null when the view has no widget or its native control is not a CHtmlView; directInvoke then
    // ends with an error instead of a time.
    CHtmlView* browser() const {
        vkc::pui::Widget* widget = vkc::core::widgetImpl(view_);
        return widget ? dynamic_cast<CHtmlView*>(widget->nativeControl()) : nullptr;
    }

private:
    // Declared before the view, so it is built first and destroyed last.
    uibench::Scene ui_;
    vkc::core::WebView view_;
};

void callJavaScript(benchmark::State& state) {
    LoadedPage page;
    std::string result;
    const ReadResult completion(page.view(), result);
    // One untimed call proves the path works; the text is compared at once, so the completion must
    // have run by the time the call returns.
    page.view().callJavaScript("join", kArguments, completion);
    if (result != kJoined) {
        state.SkipWithError("the view does not reach the page's function");
        return;
    }
    for (auto _ : state) {
        page.view().callJavaScript("join", kArguments, completion);
        benchmark::DoNotOptimize(result.data());
    }
}

// The same look-up and call made by hand on the script object, held for the whole run.
void directInvoke(benchmark::State& state) {
    LoadedPage page;
    IDispatch* script = nullptr;
    if (CHtmlView* browser = page.browser()) {
        if (IDispatch* document = browser->GetHtmlDocument()) {
            IHTMLDocument2* html = nullptr;
            if (SUCCEEDED(document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html)))) {
                // The script object comes with a reference of its own, which outlasts the releases
                // of both document interfaces and is given back after the loop.
                html->get_Script(&script);
                html->Release();
            }
            document->Release();
        }
    }
    if (!script) {
        state.SkipWithError("the page has no script object");
        return;
    }
    std::wstring name = L"join";
    std::string last;
    for (auto _ : state) {
        BSTR bare = SysAllocString(name.c_str());
        DISPID id = 0;
        script->GetIDsOfNames(IID_NULL, &bare, 1, 0x800, &id);
        VARIANT arguments[3];
        for (size_t i = 0; i < kArguments.size(); ++i) {
            // DISPPARAMS takes arguments last to first: with three, i = 0 stores "gamma" and i = 2
            // stores "alpha", so the function receives them in reading order.
            const std::string& text = kArguments[kArguments.size() - 1 - i];
            const std::wstring wide(text.begin(), text.end());
            VariantInit(&arguments[i]);
            arguments[i].vt = VT_BSTR;
            arguments[i].bstrVal = SysAllocString(wide.c_str());
        }
        DISPPARAMS params{arguments, nullptr, 3, 0};
        VARIANT result;
        // Set to empty first, so the test of its type and VariantClear are valid even when Invoke
        // writes nothing.
        VariantInit(&result);
        script->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
        if (result.vt == VT_BSTR)
            last.assign(result.bstrVal, result.bstrVal + SysStringLen(result.bstrVal));
        benchmark::DoNotOptimize(last.data());
        VariantClear(&result);
        for (VARIANT& argument : arguments)
            VariantClear(&argument);
        SysFreeString(bare);
    }
    script->Release();
    // The text stays empty if no call answered a string, and the run is then reported as an error.
    if (last != kJoined)
        state.SkipWithError("the script object did not answer the joined text");
}

BENCHMARK(callJavaScript)->Name("BM_CallJavaScript");
BENCHMARK(directInvoke)->Name("BM_DirectInvoke");

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        // Both names must match those given to BENCHMARK above, since the ratio is looked up by
        // them.
        reporter.printRatio("CallJavaScript/DirectInvoke", "BM_CallJavaScript", "BM_DirectInvoke");
    });
}
