/*
 * Turns a host-side style into a counted, shared record and answers questions about it from two
 * sources. Name, kind, flags and validity go to the implementation, while fields, effects, counts
 * and the four queries go through the parser kept in the record. The registry hooks run that
 * parser's life: the suite is acquired before the lookup, a newly inserted record is parsed once,
 * and the parser is disposed of before the record is deleted. The helpers turn a null parser into
 * false, -1 or a null item, so the public methods need no checks of their own.
 */
#include "vkccoreArtStyle.h"

#include "vkcaipArtStyle.h"
#include "vkcaipSuites.h"
#include "vkccore__IntArtStyleData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

namespace vkc::core {

namespace {

// Nulls the caller's pointer, so a second call on the same record does nothing: both beforeDelete
// and the record's destructor come through here. Without the suite the parser is only forgotten.
void disposeParser(HostStyleParserRef& parser) {
    if (parser && aip::sAIArtStyleParser)
        aip::sAIArtStyleParser->disposeParser(parser);
    parser = nullptr;
}

struct ArtStyleHooks {
    // Comes before the lookup so that afterInsert, which reads the suite, finds it in place; if
    // the suite is still null by then, the record stays without a parser.
    static void beforeLookup(__IntArtStyleData&) { aip::acquireSuite(aip::sAIArtStyleParser); }
    // One parse per registered style: later handles share what it found.
    static void afterInsert(__IntArtStyleData& record) {
        const HostAIArtStyleParserSuite* suite = aip::sAIArtStyleParser;
        HostStyleParserRef parser = nullptr;
        if (!suite || suite->newParser(&parser) != kHostNoErr || !parser)
            return;
        // Stored before parsing, so a failed parse is disposed of through the record's own field.
        // That field therefore ends up holding either a parsed style or null, and null is what
        // makes the counts -1.
        record.parser = parser;
        if (suite->parseStyle(parser, record.key) != kHostNoErr || !suite->isStyleParseable(record.parser))
            disposeParser(record.parser);
    }
    static void beforeDelete(__IntArtStyleData& record) { disposeParser(record.parser); }
};

using Registry = __Registry<HostArtStyleHandle, __IntArtStyleData, ArtStyleHooks>;

// A callable rather than a pointer: each take, drop and reassignment here calls it anew instead of
// keeping hold of the registry.
constexpr auto registry = __globalsRegistry<&__PluginGlobals::artStyleRegistry>;

// A parser entry that answers a flag; false without a parser.
bool query(HostStyleParserRef parser, HostBool (*HostAIArtStyleParserSuite::*entry)(HostStyleParserRef)) {
    // The suite is dereferenced unchecked, which relies on callers passing the result of parser():
    // that is null whenever the suite is.
    return parser && (aip::sAIArtStyleParser->*entry)(parser) != 0;
}

int32_t count(HostStyleParserRef parser, int32_t (*HostAIArtStyleParserSuite::*entry)(HostStyleParserRef)) {
    return parser ? (aip::sAIArtStyleParser->*entry)(parser) : -1;
}

// The item a parser entry writes; null when there is no parser or the call fails.
template <class Item, class Call> Item fetch(HostStyleParserRef parser, Call&& call) {
    // The status is tested before item is used, so a call that fails after writing something still
    // yields null.
    Item item = nullptr;
    return parser && call(*aip::sAIArtStyleParser, parser, &item) == kHostNoErr ? item : nullptr;
}

} // namespace

__IntArtStyleData::~__IntArtStyleData() {
    disposeParser(parser);
    delete impl;
    impl = nullptr;
    key = nullptr;
}

ArtStyle::PaintField::PaintField() : data_(new __IntArtStylePaintFieldData()) {}
ArtStyle::PaintField::~PaintField() {
    delete data_;
}
ArtStyle::Effect::Effect() : data_(new __IntArtStyleEffectData()) {}
ArtStyle::Effect::~Effect() {
    delete data_;
}
ArtStyle::BlendField::BlendField() : data_(new __IntArtStyleBlendFieldData()) {}
ArtStyle::BlendField::~BlendField() {
    delete data_;
}

aip::ArtStyle* artStyleImpl(const ArtStyle& style) {
    return style.impl();
}

std::unique_ptr<ArtStyle> wrapArtStyle(aip::ArtStyle* impl) {
    return wrapTaken<ArtStyle>(impl);
}

ArtStyle::ArtStyle(aip::ArtStyle** impl) : data_(Registry::take(registry(), impl)) {}

ArtStyle::ArtStyle(const ArtStyle& other) : data_(Registry::copy(other.data_)) {}

ArtStyle::~ArtStyle() {
    Registry::drop(registry(), data_);
}

ArtStyle& ArtStyle::operator=(const ArtStyle& other) {
    Registry::reassign(registry(), data_, other.data_);
    return *this;
}

bool ArtStyle::operator==(const ArtStyle& other) const {
    return handlesEqual(data_, other.data_);
}

bool ArtStyle::operator!=(const ArtStyle& other) const {
    return !(*this == other);
}

aip::ArtStyle* ArtStyle::impl() const {
    return data_ ? data_->impl : nullptr;
}

HostStyleParserRef ArtStyle::parser() const {
    // A style the host has let go keeps its parser only for disposal: nothing is read through it any more.
    return impl() && impl()->valid() && aip::sAIArtStyleParser ? data_->parser : nullptr;
}

HostArtStyleHandle ArtStyle::handle() const {
    return impl() ? impl()->handle() : nullptr;
}

bool ArtStyle::isValid() const {
    return impl() && impl()->isValid();
}

std::string ArtStyle::name() const {
    return impl() ? impl()->name() : std::string();
}

void ArtStyle::setName(const std::string& name) {
    if (impl())
        impl()->setName(name);
}

bool ArtStyle::isAnonymous() const {
    return name().empty();
}

int32_t ArtStyle::styleKind() const {
    return impl() ? impl()->styleKind() : 0;
}

int32_t ArtStyle::styleFlags() const {
    // Keeps the low twelve bits and drops the rest: a host answer of 0x5003 comes out as 0x003.
    constexpr int32_t kPublicFlagBits = 0xFFF;
    return impl() ? impl()->styleFlags() & kPublicFlagBits : 0;
}

bool ArtStyle::parserQuery31() const {
    // Passes the suite's slot, not the function in it: query() reads the function pointer from the
    // suite only after it has found a parser.
    return query(parser(), &HostAIArtStyleParserSuite::parserQuery31);
}

bool ArtStyle::parserQuery32() const {
    return query(parser(), &HostAIArtStyleParserSuite::parserQuery32);
}

bool ArtStyle::parserQuery33() const {
    return query(parser(), &HostAIArtStyleParserSuite::parserQuery33);
}

bool ArtStyle::parserQuery34() const {
    return query(parser(), &HostAIArtStyleParserSuite::parserQuery34);
}

int32_t ArtStyle::paintFieldCount() const {
    return count(parser(), &HostAIArtStyleParserSuite::countPaintFields);
}

int32_t ArtStyle::preEffectCount() const {
    return count(parser(), &HostAIArtStyleParserSuite::countPreEffects);
}

int32_t ArtStyle::postEffectCount() const {
    return count(parser(), &HostAIArtStyleParserSuite::countPostEffects);
}

// The item is tested first, so a failed fetch makes no handle at all. The new record gets just the
// host handle and the item, and neither counts as a use of the shared style record; that is why a
// nested handle cannot keep the parser alive.
template <class Handle, class Item> std::unique_ptr<Handle> ArtStyle::nested(Item item) const {
    if (!item)
        return nullptr;
    auto made = std::make_unique<Handle>();
    made->data_->style = handle();
    made->data_->item = item;
    return made;
}

// The index is not checked here: one the host refuses comes back as null through fetch(). The
// lambda fits the indexed entry to fetch(), which knows only suite, parser and output, and may
// capture index by reference because it runs before this method returns.
std::unique_ptr<ArtStyle::PaintField> ArtStyle::paintFieldAt(int32_t index) const {
    return nested<PaintField>(fetch<HostParserPaintField>(
        parser(), [&](const auto& suite, auto p, auto out) { return suite.getPaintFieldAt(p, index, out); }));
}

std::unique_ptr<ArtStyle::PaintField> ArtStyle::focusFill() const {
    return nested<PaintField>(fetch<HostParserPaintField>(
        parser(), [](const auto& suite, auto p, auto out) { return suite.getFocusFill(p, out); }));
}

std::unique_ptr<ArtStyle::PaintField> ArtStyle::focusStroke() const {
    return nested<PaintField>(fetch<HostParserPaintField>(
        parser(), [](const auto& suite, auto p, auto out) { return suite.getFocusStroke(p, out); }));
}

std::unique_ptr<ArtStyle::Effect> ArtStyle::preEffectAt(int32_t index) const {
    return nested<Effect>(fetch<HostParserEffect>(
        parser(), [&](const auto& suite, auto p, auto out) { return suite.getPreEffectAt(p, index, out); }));
}

std::unique_ptr<ArtStyle::Effect> ArtStyle::postEffectAt(int32_t index) const {
    return nested<Effect>(fetch<HostParserEffect>(
        parser(), [&](const auto& suite, auto p, auto out) { return suite.getPostEffectAt(p, index, out); }));
}

std::unique_ptr<ArtStyle::BlendField> ArtStyle::blendField() const {
    return nested<BlendField>(fetch<HostParserBlendField>(
        parser(), [](const auto& suite, auto p, auto out) { return suite.getBlendField(p, out); }));
}

} // namespace vkc::core
