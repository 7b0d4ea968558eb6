// The text classes' four layers (public handle, shared wrapper, value object, suite) against the same engine
// entries called directly, on the simulated host in this process: a range's size and its text with the line ends
// rewritten over a 10,000-unit story, and the paragraph list of a 1,000-paragraph story. The ratios printed after
// the table are what the layers cost over the engine's own work.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostText.h"
#include "RatioReporter.h"
#include "vkcaipArt.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipSuite.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"
#include "vkcaipTextRange.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreTextPara.h"
#include "vkccoreTextRange.h"
#include "vkccore__PluginGlobals.h"
#include "vkcpui__PluginGlobals.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One frame over `text` in a fresh document of an in-process plug-in, and the public range over it.
class Scene {
public:
    explicit Scene(const std::u16string& text) {
        pluginRef_ = host_.addInProcessPlugin("Orthix", nullptr, nullptr);
        vkc::aip::sSPBasic = host_.basicSuite();
        plugin_ = std::make_unique<vkc::aip::BasePlugin>(pluginRef_, "Orthix");
        core_ = vkc::core::__PluginGlobals::create(vkc::pui::__PluginGlobals::create(plugin_->globals()));
        host_.openDocument();
        const HostArtHandle layer = hostsim::layerGroupArt(host_, hostsim::currentLayer(host_));
        frame_ = hostsim::addTextFrame(host_, layer, HostRealRect{0, 0, 1000, -100000}, text);
        vkc::aip::Art art(frame_);
        if (vkc::aip::TextRange* wrapper = art.textArt()->textRange()) {
            range_ = std::make_unique<vkc::core::TextRange>(vkc::core::wrapTextRange(*wrapper));
            wrapper->release();
        }
    }
    ~Scene() {
        range_.reset();
        vkc::aip::releaseAllSuites();
        vkc::core::__PluginGlobals::release(core_);
        vkc::pui::__PluginGlobals::destroy(plugin_->globals());
        plugin_.reset();
        vkc::aip::sSPBasic = nullptr;
    }

    vkc::core::TextRange* range() const { return range_.get(); }
    // The host reference under the public range, for the direct calls.
    ATE::_TextRange* ref() const { return range_ ? range_->wrapper()->ateObject().ref() : nullptr; }

private:
    hostsim::Host host_;
    HostPluginRef pluginRef_ = nullptr;
    std::unique_ptr<vkc::aip::BasePlugin> plugin_;
    vkc::core::__PluginGlobals* core_ = nullptr;
    HostArtHandle frame_ = nullptr;
    std::unique_ptr<vkc::core::TextRange> range_;
};

std::u16string story10k() {
    std::u16string text;
    while (text.size() < 10000)
        text += u"The quick brown fox jumps over the lazy dog.\r\n";
    text.resize(10000);
    return text;
}

std::u16string paragraphs1k() {
    std::u16string text;
    for (int i = 0; i < 1000; ++i)
        text += i ? u"\rParagraph" : u"Paragraph";
    return text;
}

void sizePublic(benchmark::State& state) {
    Scene scene(story10k());
    if (!scene.range())
        return state.SkipWithError("no range");
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.range()->size());
}
BENCHMARK(sizePublic)->Name("size/layers");

void sizeDirect(benchmark::State& state) {
    Scene scene(story10k());
    ATE::_TextRange* ref = scene.ref();
    if (!ref)
        return state.SkipWithError("no range");
    for (auto _ : state) {
        int32_t size = 0;
        benchmark::DoNotOptimize(vkc::aip::sATETextRange->getSize(ref, &size));
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(sizeDirect)->Name("size/direct");

void contentsPublic(benchmark::State& state) {
    Scene scene(story10k());
    if (!scene.range())
        return state.SkipWithError("no range");
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.range()->contents("\n"));
}
BENCHMARK(contentsPublic)->Name("contents/layers");

// The two entries the contents take, into a buffer of the same size; no conversion or line-end rewriting.
void contentsDirect(benchmark::State& state) {
    Scene scene(story10k());
    ATE::_TextRange* ref = scene.ref();
    if (!ref)
        return state.SkipWithError("no range");
    for (auto _ : state) {
        int32_t size = 0;
        vkc::aip::sATETextRange->getSize(ref, &size);
        std::vector<char16_t> buffer(size_t(size) + 1);
        int32_t written = 0;
        vkc::aip::sATETextRange->getContents(ref, buffer.data(), size, &written);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(contentsDirect)->Name("contents/direct");

void paragraphsPublic(benchmark::State& state) {
    Scene scene(paragraphs1k());
    if (!scene.range())
        return state.SkipWithError("no range");
    for (auto _ : state) {
        std::vector<vkc::core::TextPara*> paragraphs = scene.range()->paragraphs();
        if (paragraphs.size() != 1000)
            return state.SkipWithError("not 1,000 paragraphs");
        for (vkc::core::TextPara* paragraph : paragraphs)
            delete paragraph;
    }
}
BENCHMARK(paragraphsPublic)->Name("paragraphs/layers");

// The iterator's walk with each paragraph given back at once: what the list needs of the engine.
void paragraphsDirect(benchmark::State& state) {
    Scene scene(paragraphs1k());
    ATE::_TextRange* ref = scene.ref();
    if (!ref)
        return state.SkipWithError("no range");
    const auto* range = vkc::aip::sATETextRange;
    const auto* iterators = vkc::aip::sATEParagraphsIterator;
    const auto* paragraphs = vkc::aip::sATEParagraph;
    for (auto _ : state) {
        ATE::_ParagraphsIterator* iterator = nullptr;
        range->getParagraphsIterator(ref, &iterator);
        int count = 0;
        HostBool more = 0;
        iterators->hasMore(iterator, &more);
        while (more) {
            ATE::_Paragraph* paragraph = nullptr;
            iterators->getItem(iterator, &paragraph);
            iterators->next(iterator);
            count += !paragraphs->isNull(paragraph);
            paragraphs->release(paragraph);
            iterators->hasMore(iterator, &more);
        }
        iterators->release(iterator);
        if (count != 1000)
            return state.SkipWithError("not 1,000 paragraphs");
    }
}
BENCHMARK(paragraphsDirect)->Name("paragraphs/direct");

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        reporter.printRatio("size, layers over direct", "size/layers", "size/direct");
        reporter.printRatio("contents, layers over direct", "contents/layers", "contents/direct");
        reporter.printRatio("paragraphs, layers over direct", "paragraphs/layers", "paragraphs/direct");
    });
}
