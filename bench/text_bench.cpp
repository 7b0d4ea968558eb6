// The text classes' four layers (public handle, shared wrapper, value object, suite) against the same engine
// entries called directly, on the simulated host in this process: a range's size and its text with the line ends
// rewritten over a 10,000-unit story, the paragraph list of a 1,000-paragraph story, the font sizes a character
// inspector lists over a 10,000-unit story of 100 runs, and one font size read from character features. The ratios
// printed after the table are what the layers cost over the engine's own work. Apart, how adding lines to a story
// through the engine grows with their number, and how listing words, measuring paragraphs and restyling characters
// grow with the story.
#include "Host.h"
#include "HostArtModel.h"
#include "HostDocumentModel.h"
#include "HostText.h"
#include "RatioReporter.h"
#include "vkcaipArt.h"
#include "vkcaipBasePlugin.h"
#include "vkcaipHeldHandle.h"
#include "vkcaipSuite.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"
#include "vkcaipTextRange.h"
#include "vkcaip__PluginGlobals.h"
#include "vkccoreTextCharFeatures.h"
#include "vkccoreTextCharInspector.h"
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
    HostArtHandle frame() const { return frame_; }
    hostsim::Host& host() { return host_; }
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

// 10,000 units in 100 runs of 100, each run a font size of its own.
class RunsScene : public Scene {
public:
    RunsScene() : Scene(story10k()) {
        for (int32_t run = 0; run < 100; ++run)
            ok_ = ok_ && hostsim::setLocalCharAttribute(host(), frame(), run * 100, (run + 1) * 100, kFontSize,
                                                        hostsim::TextAttrValue(6.0f + 0.5f * float(run)));
    }
    bool ok() const { return ok_ && range(); }

private:
    static constexpr int kFontSize = 1; // the engine's number of the font size attribute
    bool ok_ = true;
};

void inspectorFontSizePublic(benchmark::State& state) {
    RunsScene scene;
    if (!scene.ok())
        return state.SkipWithError("no story of 100 runs");
    std::unique_ptr<vkc::core::TextCharInspector> inspector(scene.range()->charInspector());
    if (!inspector || inspector->fontSize().size() != 100)
        return state.SkipWithError("not 100 sizes");
    for (auto _ : state)
        benchmark::DoNotOptimize(inspector->fontSize());
}
BENCHMARK(inspectorFontSizePublic)->Name("inspector_font_size/layers");

// Entry 5 of the inspector and a walk of the array it gives into a vector: what the list needs of the engine.
void inspectorFontSizeDirect(benchmark::State& state) {
    RunsScene scene;
    if (!scene.ok())
        return state.SkipWithError("no story of 100 runs");
    std::unique_ptr<vkc::core::TextCharInspector> inspector(scene.range()->charInspector());
    std::unique_ptr<ATE::ICharInspector> value(inspector ? inspector->ateObject() : nullptr);
    if (!value)
        return state.SkipWithError("no inspector");
    ATE::_CharInspector* ref = vkc::aip::heldHandle(value.get());
    const auto* inspectors = vkc::aip::sATECharInspector;
    const auto* reals = vkc::aip::sATEArrayReal;
    for (auto _ : state) {
        ATE::_ArrayReal* array = nullptr;
        inspectors->getFontSize(ref, &array);
        int32_t size = 0;
        reals->getSize(array, &size);
        std::vector<double> sizes;
        sizes.reserve(size_t(size));
        for (int32_t i = 0; i < size; ++i) {
            float item = 0;
            reals->getItem(array, i, &item);
            sizes.push_back(item);
        }
        reals->release(array);
        if (sizes.size() != 100)
            return state.SkipWithError("not 100 sizes");
        benchmark::DoNotOptimize(sizes.data());
    }
}
BENCHMARK(inspectorFontSizeDirect)->Name("inspector_font_size/direct");

void featuresFontSizePublic(benchmark::State& state) {
    Scene scene(story10k());
    std::unique_ptr<vkc::core::TextCharFeatures> features(scene.range() ? scene.range()->uniqueCharFeatures()
                                                                        : nullptr);
    if (!features)
        return state.SkipWithError("no features");
    for (auto _ : state) {
        double size = 0;
        benchmark::DoNotOptimize(features->fontSize(size));
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(featuresFontSizePublic)->Name("features_font_size/layers");

void featuresFontSizeDirect(benchmark::State& state) {
    Scene scene(story10k());
    std::unique_ptr<vkc::core::TextCharFeatures> features(scene.range() ? scene.range()->uniqueCharFeatures()
                                                                        : nullptr);
    std::unique_ptr<ATE::ICharFeatures> value(features ? features->ateObject() : nullptr);
    if (!value)
        return state.SkipWithError("no features");
    ATE::_CharFeatures* ref = vkc::aip::heldHandle(value.get());
    const auto* suite = vkc::aip::sATECharFeatures;
    for (auto _ : state) {
        HostBool assigned = 0;
        float size = 0;
        benchmark::DoNotOptimize(suite->getFontSize(ref, &assigned, &size));
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(featuresFontSizeDirect)->Name("features_font_size/direct");

// N lines added one by one at a story's end through the engine's range entries, each typed and then copied from
// the story's first line (forty units with their records): each addition should cost the same however many lines
// are there already, so the time grows with N.
void insertLines(benchmark::State& state) {
    const int32_t lines = int32_t(state.range(0));
    const std::u16string line = u"Forty units of a line, typed or copied\r";
    const int32_t unit = int32_t(line.size());
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(line);
        const auto* range = vkc::aip::sATETextRange;
        ATE::_TextRange *first = nullptr, *end = nullptr;
        if (!scene->ref() || range->clone(scene->ref(), &first) || range->clone(scene->ref(), &end) ||
            range->setRange(first, 0, unit))
            return state.SkipWithError("no range");
        int32_t size = unit;
        state.ResumeTiming();
        for (int32_t i = 0; i < lines; ++i) {
            range->setRange(end, size, size);
            range->insertAfter(end, line.data(), unit);
            size += unit;
            range->setRange(end, size, size);
            range->insertAfterRange(end, first);
            size += unit;
        }
        state.PauseTiming();
        int32_t total = 0;
        range->setRange(end, 0, size);
        range->getSize(end, &total);
        range->release(first);
        range->release(end);
        scene.reset();
        if (total != unit * (2 * lines + 1))
            return state.SkipWithError("the story does not hold every line");
        state.ResumeTiming();
    }
    state.SetComplexityN(lines);
}
BENCHMARK(insertLines)
    ->Name("insert_lines")
    ->RangeMultiplier(2)
    ->Range(500, 4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Growth over a story of N units (words of five letters, a paragraph every sixty units), through the engine's entries
// as a panel listing the text calls them: every word listed with its size, every paragraph measured, and 100,000
// restyles of one character each. Each should cost the same per unit at every N.
std::u16string wordsStory(int64_t units) {
    std::u16string text;
    text.reserve(size_t(units));
    while (int64_t(text.size()) < units)
        text += (text.size() + 6) % 60 == 0 ? u"words\r" : u"words ";
    text.resize(size_t(units));
    return text;
}

void wordsListed(benchmark::State& state) {
    Scene scene(wordsStory(state.range(0)));
    ATE::_TextRange* ref = scene.ref();
    if (!ref)
        return state.SkipWithError("no range");
    const auto* range = vkc::aip::sATETextRange;
    const auto* words = vkc::aip::sATEWordsIterator;
    for (auto _ : state) {
        ATE::_WordsIterator* it = nullptr;
        range->getWordsIterator(ref, &it);
        int64_t units = 0;
        HostBool more = 0;
        words->hasMore(it, &more);
        while (more) {
            ATE::_TextRange* word = nullptr;
            words->getItem(it, &word);
            int32_t size = 0;
            range->getSize(word, &size);
            units += size;
            range->release(word);
            words->next(it);
            words->hasMore(it, &more);
        }
        words->release(it);
        if (units * 6 < state.range(0) * 5 - 6)
            return state.SkipWithError("words missing");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(wordsListed)
    ->Name("growth/words_listed")
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Iterations(1)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void paragraphsMeasured(benchmark::State& state) {
    Scene scene(wordsStory(state.range(0)));
    ATE::_TextRange* ref = scene.ref();
    if (!ref)
        return state.SkipWithError("no range");
    const auto* range = vkc::aip::sATETextRange;
    const auto* iterators = vkc::aip::sATEParagraphsIterator;
    const auto* paragraphs = vkc::aip::sATEParagraph;
    for (auto _ : state) {
        ATE::_ParagraphsIterator* it = nullptr;
        range->getParagraphsIterator(ref, &it);
        int64_t units = 0;
        HostBool more = 0;
        iterators->hasMore(it, &more);
        while (more) {
            ATE::_Paragraph* paragraph = nullptr;
            iterators->getItem(it, &paragraph);
            int32_t length = 0;
            paragraphs->getLength(paragraph, &length);
            units += length;
            paragraphs->release(paragraph);
            iterators->next(it);
            iterators->hasMore(it, &more);
        }
        iterators->release(it);
        if (units != state.range(0))
            return state.SkipWithError("paragraphs missing");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(paragraphsMeasured)
    ->Name("growth/paragraphs_measured")
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Iterations(1)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// 100,000 restyles, each of one character to a size of its own, spread over the story.
void restyles(benchmark::State& state) {
    constexpr int kRestyles = 100000;
    Scene scene(wordsStory(state.range(0)));
    const int64_t units = state.range(0);
    for (auto _ : state) {
        for (int i = 0; i < kRestyles; ++i) {
            const int32_t at = int32_t((int64_t(i) * 7919) % units);
            if (!hostsim::setLocalCharAttribute(scene.host(), scene.frame(), at, at + 1, 1, float(1 + i % 1000)))
                return state.SkipWithError("a restyle refused");
        }
    }
    state.counters["property_sets"] = double(hostsim::textPropertySets(scene.host(), scene.frame()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(restyles)
    ->Name("growth/restyles_100k")
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->Iterations(1)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchutil::runWithRatios(argc, argv, [](const benchutil::RatioReporter& reporter) {
        reporter.printRatio("size, layers over direct", "size/layers", "size/direct");
        reporter.printRatio("contents, layers over direct", "contents/layers", "contents/direct");
        reporter.printRatio("paragraphs, layers over direct", "paragraphs/layers", "paragraphs/direct");
        reporter.printRatio("inspector font sizes, layers over direct", "inspector_font_size/layers",
                            "inspector_font_size/direct");
        reporter.printRatio("features font size, layers over direct", "features_font_size/layers",
                            "features_font_size/direct");
    });
}
