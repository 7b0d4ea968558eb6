/*
 * Implements the public art handle, which points to a record that owns the host-side art object
 * and the typed views made from it. Handles made for the same host art can meet on one record
 * through the registry in the plugin globals. Most methods test for the host-side object and
 * forward to it, with a neutral answer such as false, 0 or null when there is none. Blend,
 * opacity, knockout, clipping and link calls go to the host suites directly and first require an
 * art that is still valid. Disposing and expanding also update the registry, because records are
 * found there by host handle.
 */
#include "vkccoreArt.h"

#include "vkcaipArt.h"
#include "vkcaipArtStyle.h"
#include "vkcaipArtboard.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipIllustrator.h"
#include "vkcaipIllustratorDictionary.h"
#include "vkcaipLayer.h"
#include "vkcaipPattern.h"
#include "vkcaipSuites.h"
#include "vkcaipTransformMatrix.h"
#include "vkcaipUID.h"
#include "vkcaip__SharedTable.h"
#include "vkccoreArtIterator.h"
#include "vkccoreArtStyle.h"
#include "vkccoreArtboard.h"
#include "vkccoreCustomArt.h"
#include "vkccoreDictionary.h"
#include "vkccoreLayer.h"
#include "vkccoreMaskArt.h"
#include "vkccoreMatchArtSpec.h"
#include "vkccoreMeshArt.h"
#include "vkccorePathArt.h"
#include "vkccorePlacedArt.h"
#include "vkccoreRasterArt.h"
#include "vkccoreSymbol.h"
#include "vkccoreTextArt.h"
#include "vkccoreUID.h"
#include "vkccore__ArtCodes.h"
#include "vkccore__ArtTransforms.h"
#include "vkccore__IntArtData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

#include <algorithm>
#include <cmath>

namespace vkc::core {

namespace {

struct ArtHooks {
    // Every handle made from a host-side art holds the suites its own host calls need, registry or not.
    static void beforeLookup(__IntArtData&) {
        aip::acquireSuite(aip::sAIBlendStyle);
        aip::acquireSuite(aip::sAIGroup);
        aip::acquireSuite(aip::sAIPluginGroup);
        aip::acquireSuite(aip::sAISymbol);
        aip::acquireSuite(aip::sAITextFrame);
    }
    // makeFacades sets the flag that the view getters test, so a record that has passed this hook
    // can give typed views. Handles made without a host art get the same from the default
    // constructor of Art.
    static void beforeInsert(__IntArtData& record) { record.makeFacades(); }
};

using Registry = __Registry<HostArtHandle, __IntArtData, ArtHooks>;

// Called as registry() at each use, so the registry is fetched from the globals every time and no
// pointer to it is kept here.
constexpr auto registry = __globalsRegistry<&__PluginGlobals::artRegistry>;

// The slot is taken by reference, so the new object lands in the record's own member and the next
// call finds it. The arguments matter only on the call that creates the object. With `may` false
// an empty slot gives null, but an object already made is still returned.
template <class T, class... Args> T* madeOnce(bool may, T*& slot, Args... args) {
    if (!slot && may)
        slot = new T(args...);
    return slot;
}

// Deleting null does nothing, so views that were never asked for need no test. The reference
// parameter makes the assignment clear the record's member and not a local copy.
template <class T> void deleteAndClear(T*& owned) {
    delete owned;
    owned = nullptr;
}

// The art's own attribute bits, in the order they are read.
constexpr int32_t kOwnAttributeBits = 12;
// The bits a caller may write, in the order they are written; the others are the host's to keep.
constexpr ArtAttribute kWritableAttributes[] = {
    kArtSelected,
    kArtFullySelected,
    kArtLocked,
    kArtHidden,
    kArtAttributeHost10,
    kArtAttributeHost20,
    kArtAttributeHost1000,
    kArtAttributeHost10000,
    kArtAttributeHost40000,
};

} // namespace

// The views go first and impl after them: each view was built from this record or from the address
// of impl, and must not outlive what it was given. Delete needs the complete types, so the headers
// of all view classes have to stay included here.
__IntArtData::~__IntArtData() {
    deleteAndClear(customArt);
    deleteAndClear(maskArt);
    deleteAndClear(meshArt);
    deleteAndClear(pathArt);
    deleteAndClear(placedArt);
    deleteAndClear(rasterArt);
    deleteAndClear(textArt);
    deleteAndClear(impl);
    key = nullptr;
}

// Despite its name this creates no view. It opens the gate for the getters below, which make each
// view on first request, and acquires the suites up front even if no view is ever asked for.
void __IntArtData::makeFacades() {
    facadesMade = true;
    aip::acquireSuite(aip::sAIPluginGroup);
    aip::acquireSuite(aip::sAIMask);
    aip::acquireSuite(aip::sAIMesh);
    aip::acquireSuite(aip::sAIPaintStyle);
    aip::acquireSuite(aip::sAIPlaced);
    aip::acquireSuite(aip::sAIRaster);
    aip::acquireSuite(aip::sAITextFrame);
}

// The record owns the view, here and in the getters that follow: callers get a borrowed pointer
// that ends with the record and must not delete it.
CustomArt* __IntArtData::customFacade() {
    return madeOnce(facadesMade, customArt, this);
}

MaskArt* __IntArtData::maskFacade() {
    return madeOnce(facadesMade, maskArt, this);
}

MeshArt* __IntArtData::meshFacade() {
    return madeOnce(facadesMade, meshArt, this);
}

// This view gets the address of the record's impl pointer, where the other getters pass the record
// itself. Through that address the current value can be read, not just the one at creation.
PathArt* __IntArtData::pathFacade() {
    return madeOnce(facadesMade, pathArt, &impl);
}

PlacedArt* __IntArtData::placedFacade() {
    return madeOnce(facadesMade, placedArt, this);
}

RasterArt* __IntArtData::rasterFacade() {
    return madeOnce(facadesMade, rasterArt, this);
}

TextArt* __IntArtData::textCompanion() {
    return madeOnce(facadesMade, textArt, this, false);
}

// Takes over the object: it ends up in a record, or is deleted when the host art already has one.
// The caller must not use or delete impl afterwards.
std::unique_ptr<Art> wrapArt(aip::Art* impl) {
    return wrapTaken<Art>(impl);
}

// The host-side walk only lends each child by reference, so the child is cloned to give the handle
// an object of its own. A child whose clone or handle cannot be made is skipped. The handle ends
// after its visit; a visitor that wants to keep the child has to copy the Art, not its address.
void forEachChild(const Art& art, const std::function<void(Art&)>& visit) {
    if (aip::Art* impl = artImpl(art))
        impl->forEachChild([&visit](aip::Art& child) {
            if (std::unique_ptr<Art> handle = wrapArt(child.clone()))
                visit(*handle);
        });
}

// Takes ownership of the list and of the arts in it. A null list gives an empty result, and null
// elements are dropped, so positions need not match: a list of five with one null gives four
// handles in the old order.
std::vector<std::unique_ptr<Art>> wrapArts(utils::Vector<aip::Art*>* arts) {
    std::unique_ptr<utils::Vector<aip::Art*>> owned(arts);
    std::vector<std::unique_ptr<Art>> handles;
    if (!owned)
        return handles;
    handles.reserve(owned->size());
    // Each art goes into its handle; a record found for the same host art keeps the art it has, and the handle
    // deletes the one it was given.
    for (aip::Art* art : *owned)
        if (art)
            handles.push_back(wrapArt(art));
    return handles;
}

aip::Art* artImpl(const Art& art) {
    return art.impl();
}

Art::Art() : data_(Registry::fresh()) {
    // Called by hand so that the typed views can be asked for even while the handle has no host
    // art.
    data_->makeFacades();
}

Art::Art(aip::Art** impl) : data_(Registry::take(registry(), impl)) {}

Art::Art(const Art& other) : data_(Registry::copy(other.data_)) {}

Art::~Art() {
    Registry::drop(registry(), data_);
}

Art& Art::operator=(const Art& other) {
    Registry::reassign(registry(), data_, other.data_);
    return *this;
}

// Two things can be missing, the record or the object inside it, and both come out as null, so the
// callers need one test.
aip::Art* Art::impl() const {
    return data_ ? data_->impl : nullptr;
}

// Stricter than impl(), as it also asks whether the art is still valid. The methods that pass a
// raw host handle to a suite themselves start from here; those that forward to the host-side art
// use impl().
aip::Art* Art::liveImpl() const {
    aip::Art* art = impl();
    return art && art->valid() ? art : nullptr;
}

// The registration is given up only after the host-side art reports success. A refused disposal
// leaves the record where it was, and the handle keeps working.
bool Art::dispose() {
    if (!impl() || !impl()->dispose())
        return false;
    // The host may give the dead handle's value to a new object, which must not meet this record there.
    Registry::unregister(registry(), data_);
    return true;
}

// Art that is neither a group nor a compound path is refused with false. One without children
// gives true, since nothing was left undone.
bool Art::disposeChildren() {
    if (!impl())
        return false;
    const ArtType type = artType();
    if (type != kArtTypeGroup && type != kArtTypeCompoundPath)
        return false;
    bool all = true;
    // The call stands left of && so that it runs even when `all` is already false. With three
    // children of which the second refuses, `all` goes true, false, false and the third is still
    // disposed of; with the operands swapped it would be skipped.
    forEachChild(*this, [&all](Art& child) { all = child.dispose() && all; });
    return all;
}

// A null relative is passed on as null and not refused. The new art gets a handle of its own, and
// this one stays on the original.
std::unique_ptr<Art> Art::duplicate(PaintOrder order, const Art* relative) const {
    if (!impl())
        return nullptr;
    return wrapArt(impl()->duplicate(placementToHost(order), relative ? relative->impl() : nullptr));
}

HostArtHandle Art::handle() const {
    return Registry::handle(data_);
}

bool Art::isEmpty() const {
    return Registry::isEmpty(data_);
}

// Not simply the opposite of isEmpty(): after a disposal the handle may still have its host-side
// object, which then reports itself as no longer valid.
bool Art::isValid() const {
    return impl() && impl()->isValid();
}

bool Art::operator==(const Art& other) const {
    return Registry::equalByImpls(data_, other.data_);
}

bool Art::operator!=(const Art& other) const {
    return !(*this == other);
}

ArtType Art::artType() const {
    return impl() ? artTypeFromHost(impl()->artType()) : kArtTypeNone;
}

std::unique_ptr<UID> Art::uid() const {
    if (!impl())
        return nullptr;
    // The handle takes a count of its own; the one the host-side art took for this call goes back.
    aip::__Held<aip::UID> uid(impl()->uid());
    return wrapUID(uid.get());
}

// Neither this nor the other view getters look at the art's type: maskArt() on a path still gives
// a view. Callers should test artType() first and not read a non-null result as proof of the kind.
CustomArt* Art::customArt() const {
    return data_ ? data_->customFacade() : nullptr;
}

MaskArt* Art::maskArt() const {
    return data_ ? data_->maskFacade() : nullptr;
}

MeshArt* Art::meshArt() const {
    return data_ ? data_->meshFacade() : nullptr;
}

PathArt* Art::pathArt() const {
    return data_ ? data_->pathFacade() : nullptr;
}

PlacedArt* Art::placedArt() const {
    return data_ ? data_->placedFacade() : nullptr;
}

RasterArt* Art::rasterArt() const {
    return data_ ? data_->rasterFacade() : nullptr;
}

TextArt* Art::textArt() const {
    return data_ ? data_->textCompanion() : nullptr;
}

void Art::select() {
    if (impl())
        impl()->select();
}

void Art::deselect() {
    if (impl())
        impl()->deselect();
}

bool Art::isSelected() const {
    return impl() && impl()->isSelected();
}

bool Art::isFullySelected() const {
    return impl() && impl()->isFullySelected();
}

void Art::setSelected(bool selected) {
    if (impl())
        impl()->setSelected(selected);
}

bool Art::isEditable() const {
    return impl() && impl()->isEditable();
}

void Art::setEditable(bool editable) {
    if (impl())
        impl()->setEditable(editable);
}

bool Art::isLocked() const {
    return impl() && impl()->isLocked();
}

void Art::setLocked(bool locked) {
    if (impl())
        impl()->setLocked(locked);
}

bool Art::isHidden() const {
    return impl() && impl()->isHidden();
}

void Art::setHidden(bool hidden) {
    if (impl())
        impl()->setHidden(hidden);
}

bool Art::ancestorSelected() const {
    return impl() && impl()->ancestorSelected();
}

bool Art::ancestorLocked() const {
    return impl() && impl()->ancestorLocked();
}

bool Art::ancestorHidden() const {
    return impl() && impl()->ancestorHidden();
}

// Each bit is asked on its own and put together here in the public numbering. Bits 0 to 11 are
// covered, so the highest value that can appear is 0x800; anything above has to be asked through
// hasAttributes(). If only bits 0 and 2 are set, the result is 1 | 4 = 5. Without a host art every
// answer is false and the result is 0.
ArtAttribute Art::attributes() const {
    int32_t word = 0;
    for (int32_t i = 0; i < kOwnAttributeBits; ++i) {
        const ArtAttribute bit = ArtAttribute(1 << i);
        if (hasAttributes(bit))
            word |= bit;
    }
    return ArtAttribute(word);
}

// Clears as well as sets: a writable bit missing from the argument is written as false. To change
// one flag and leave the others alone, use setAttribute(). Bits outside the writable table are
// ignored without notice.
void Art::setAttributes(ArtAttribute attributes) {
    if (!impl())
        return;
    for (ArtAttribute bit : kWritableAttributes)
        setAttribute(bit, (attributes & bit) != 0);
}

bool Art::hasAttributes(ArtAttribute attributes) const {
    return impl() && impl()->hasAttribute(artAttributesToHost(attributes));
}

void Art::setAttribute(ArtAttribute attributes, bool value) {
    if (impl())
        impl()->setAttribute(artAttributesToHost(attributes), value);
}

std::unique_ptr<ai::Dictionary> Art::dictionary() const {
    if (!impl())
        return nullptr;
    // The art's own wrapper comes counted for the caller: the handle takes that count as it is.
    return adoptDictionary(impl()->dictionary());
}

ArtboardRect Art::bounds() const {
    return impl() ? wrapArtboardRect(impl()->bounds()) : ArtboardRect();
}

ArtboardRect Art::visibleBounds() const {
    return impl() ? wrapArtboardRect(impl()->visibleBounds()) : ArtboardRect();
}

ArtboardRect Art::boundsWithFlags(BoundsOptions options) const {
    return impl() ? wrapArtboardRect(impl()->boundsWithFlags(__boundsOptionsToHost(options))) : ArtboardRect();
}

void Art::updateBounds() {
    if (impl())
        impl()->updateBounds();
}

ArtboardRect Art::transformedBounds(const TransformMatrix& matrix, BoundsOptions options) const {
    if (!impl())
        return ArtboardRect();
    return wrapArtboardRect(impl()->transformedBounds(&transformMatrixImpl(matrix), __boundsOptionsToHost(options)));
}

// True only when the host call succeeds and reports a change. False therefore covers a dead art, a
// missing suite, a failed call and a link that needed no update.
bool Art::updateLink(bool force) {
    aip::Art* art = liveImpl();
    HostBool changed = 0;
    return art && aip::sAIArt && aip::sAIArt->updateArtLink(art->handle(), force ? 1 : 0, &changed) == kHostNoErr &&
           changed;
}

// In this and the following measures, 0 stands for an empty handle as well as for a real zero; a
// caller that needs the difference has to ask isValid().
double Art::left() const {
    return impl() ? impl()->left() : 0.0;
}

double Art::top() const {
    return impl() ? impl()->top() : 0.0;
}

double Art::width() const {
    return impl() ? impl()->width() : 0.0;
}

double Art::height() const {
    return impl() ? impl()->height() : 0.0;
}

double Art::length() const {
    return impl() ? impl()->length() : 0.0;
}

double Art::area() const {
    return impl() ? impl()->area() : 0.0;
}

bool Art::centerPointVisible() const {
    return impl() && impl()->centerPointVisible();
}

void Art::setCenterPointVisible(bool visible) {
    if (impl())
        impl()->setCenterPointVisible(visible);
}

// Chooses among the artboards that artboards() finds, by the area each shares with the art's
// visible bounds. Null when none qualifies.
std::unique_ptr<Artboard> Art::bestArtboard() const {
    std::vector<std::unique_ptr<Artboard>> candidates = artboards();
    if (candidates.empty())
        return nullptr;
    const ArtboardRect visible = visibleBounds();
    double bestArea = 0.0;
    const Artboard* best = nullptr;
    for (const std::unique_ptr<Artboard>& artboard : candidates) {
        if (!artboard || artboard->isEmpty())
            continue;
        ArtboardRect overlap;
        // Because bestArea starts at 0 and the test is >=, an overlap without area can still win
        // when intersection() accepts it and nothing larger turns up. On a tie the later artboard
        // wins: areas of 40, 100 and 100 give the third.
        if (artboard->bounds().intersection(visible, overlap) && overlap.area() >= bestArea) {
            bestArea = overlap.area();
            best = artboard.get();
        }
    }
    // `best` points into `candidates`, which ends with this function, so the caller gets a new
    // handle copied from it.
    return best ? std::make_unique<Artboard>(*best) : nullptr;
}

std::vector<std::unique_ptr<Artboard>> Art::artboards() const {
    std::vector<std::unique_ptr<Artboard>> found;
    // A disposed art has no bounds to meet an artboard with: its zero rectangle would touch one at the origin.
    aip::CurrentDocument* document = impl() && impl()->isValid() ? aip::currentDocumentRecord() : nullptr;
    if (!document)
        return found;
    const ArtboardRect visible = visibleBounds();
    const int32_t count = document->artboardCount();
    // A count of zero or below leaves the loop unentered and the result empty.
    for (int32_t index = 0; index < count; ++index) {
        std::unique_ptr<aip::Artboard> artboard(document->artboardAt(index));
        // An artboard that meets the art is released into its public handle; one that does not is
        // deleted by its unique_ptr at the end of the pass.
        if (artboard && wrapArtboardRect(artboard->bounds()).overlaps(visible))
            found.push_back(wrapArtboard(artboard.release()));
    }
    return found;
}

std::unique_ptr<Layer> Art::layer() const {
    return impl() ? wrapLayer(impl()->layer()) : nullptr;
}

// 0 means either no children or no host art.
int32_t Art::childCount() const {
    return impl() ? impl()->childCount() : 0;
}

// This and the next four steps through the tree each return a new handle owned by the caller. If
// the art reached already has a record, the handle joins it.
std::unique_ptr<Art> Art::parent() const {
    return impl() ? wrapArt(impl()->parent()) : nullptr;
}

std::unique_ptr<Art> Art::firstChild() const {
    return impl() ? wrapArt(impl()->firstChild()) : nullptr;
}

std::unique_ptr<Art> Art::lastChild() const {
    return impl() ? wrapArt(impl()->lastChild()) : nullptr;
}

std::unique_ptr<Art> Art::nextSibling() const {
    return impl() ? wrapArt(impl()->nextSibling()) : nullptr;
}

std::unique_ptr<Art> Art::priorSibling() const {
    return impl() ? wrapArt(impl()->priorSibling()) : nullptr;
}

std::unique_ptr<Symbol> Art::symbol() const {
    return impl() ? wrapSymbol(impl()->symbol()) : nullptr;
}

bool Art::setSymbol(const Symbol* symbol) {
    // A symbol handle over a plain pattern's record has no symbol to give.
    const auto* given = symbol ? dynamic_cast<const aip::Symbol*>(handleImpl(*symbol)) : nullptr;
    return impl() && given && impl()->setSymbol(given);
}

std::vector<std::unique_ptr<Art>> Art::matchingChildren(const std::vector<MatchArtSpec>& specs) const {
    std::vector<std::unique_ptr<Art>> found;
    // No specs means no matches, not every child.
    if (specs.empty() || !impl())
        return found;
    const std::vector<HostMatchingSpec> records = __matchingRecords(specs);
    if (records.empty())
        return found;
    // The host-side call takes the number of specs in 16 bits, so a list must not hold more than
    // 65535. wrapArts takes over the returned list and its arts.
    return wrapArts(impl()->matchingArt(records.data(), static_cast<uint16_t>(records.size())));
}

bool Art::hasFill() const {
    return impl() && impl()->hasFill();
}

bool Art::hasStroke() const {
    return impl() && impl()->hasStroke();
}

bool Art::isLayerGroup() const {
    return impl() && impl()->isLayerGroup();
}

bool Art::isClipGroup() const {
    return impl() && impl()->isClipGroup();
}

// Does nothing, without a report, unless the art is a live group. The type compared here is the
// host's own code from the host-side art, not the public ArtType that Art::artType() returns.
void Art::setClipGroup(bool clipped) {
    aip::Art* art = liveImpl();
    if (art && aip::sAIGroup && art->artType() == kHostGroupArt)
        aip::sAIGroup->setGroupClipped(art->handle(), clipped ? 1 : 0);
}

std::unique_ptr<ArtStyle> Art::artStyle() const {
    return impl() ? wrapArtStyle(impl()->artStyle()) : nullptr;
}

// A null style is passed on as null and not ignored.
void Art::setArtStyle(const ArtStyle* style) {
    if (impl())
        impl()->setArtStyle(style ? artStyleImpl(*style) : nullptr);
}

bool Art::isStyledArt() const {
    return impl() && impl()->isStyledArt();
}

// Mode 0 is also the answer without a live art or the suite, so it does not prove that the host
// was asked.
BlendMode Art::blendMode() const {
    aip::Art* art = liveImpl();
    if (!art || !aip::sAIBlendStyle)
        return BlendMode(0);
    return __blendModeFromHost(aip::sAIBlendStyle->getBlendingMode(art->handle()));
}

void Art::setBlendMode(BlendMode mode) {
    aip::Art* art = liveImpl();
    // A mode without a host counterpart gives an empty optional; nothing is written then and the
    // art keeps its mode.
    const std::optional<int32_t> hostMode = __blendModeToHost(mode);
    if (art && hostMode && aip::sAIBlendStyle)
        aip::sAIBlendStyle->setBlendingMode(art->handle(), *hostMode);
}

double Art::opacity() const {
    aip::Art* art = liveImpl();
    // Without a live art or the suite the answer is 1.0, the upper end of the range that
    // setOpacity() writes.
    if (!art || !aip::sAIBlendStyle)
        return 1.0;
    return aip::sAIBlendStyle->getOpacity(art->handle());
}

void Art::setOpacity(double opacity) {
    aip::Art* art = liveImpl();
    // NaN has to be stopped before the clamp: every ordering comparison with it is false, so
    // std::clamp would hand it on unchanged. Other values are pulled into range, 1.7 to 1 and -0.2
    // to 0.
    if (!art || !aip::sAIBlendStyle || std::isnan(opacity))
        return;
    aip::sAIBlendStyle->setOpacity(art->handle(), static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
}

KnockoutState Art::knockout() const {
    aip::Art* art = liveImpl();
    if (!art || !aip::sAIBlendStyle)
        return KnockoutState(0);
    return __knockoutFromHost(aip::sAIBlendStyle->getKnockout(art->handle()));
}

KnockoutState Art::inheritedKnockout() const {
    aip::Art* art = liveImpl();
    if (!art || !aip::sAIBlendStyle)
        return KnockoutState(0);
    return __knockoutFromHost(aip::sAIBlendStyle->getInheritedKnockout(art->handle()));
}

// As with the blend mode, a state that has no host counterpart is dropped and the old one stays.
void Art::setKnockout(KnockoutState state) {
    aip::Art* art = liveImpl();
    const std::optional<int32_t> hostState = __knockoutToHost(state);
    if (art && hostState && aip::sAIBlendStyle)
        aip::sAIBlendStyle->setKnockout(art->handle(), *hostState);
}

void Art::reorder(PaintOrder order, const Art* relative) {
    if (impl())
        impl()->reorder(placementToHost(order), relative ? relative->impl() : nullptr);
}

// The record moves to the new handle only after a successful expansion. Without that step a lookup
// by the new handle would miss this record and could set up a second one for the same art.
void Art::expand(ExpandOptions options, int32_t steps) {
    if (!impl() || !impl()->expand(expandOptionsToHost(options), steps))
        return;
    // The expanded art may stand under another host handle; the record follows it there.
    Registry::rekey(registry(), data_, impl()->handle());
}

// The transforms live with their matrices; a handle without a host art object hands them null, which does nothing.
void Art::rotate(const Angle& angle, const ArtboardPoint& pivot, bool flag) {
    __ArtTransforms::rotate(impl(), angle, pivot, flag);
}

void Art::rotateAboutBoundsPoint(const Angle& angle, RectPointType code, bool flag) {
    __ArtTransforms::rotateAboutBoundsPoint(impl(), angle, code, flag);
}

void Art::rotateAboutCenter(const Angle& angle, bool flag) {
    __ArtTransforms::rotateAboutCenter(impl(), angle, flag);
}

void Art::scale(double sx, double sy, const ArtboardPoint& pivot, bool flag) {
    __ArtTransforms::scale(impl(), sx, sy, pivot, flag);
}

void Art::scaleAboutBoundsPoint(double sx, double sy, RectPointType code, bool flag) {
    __ArtTransforms::scaleAboutBoundsPoint(impl(), sx, sy, code, flag);
}

void Art::scaleAboutCenter(double sx, double sy, bool flag) {
    __ArtTransforms::scaleAboutCenter(impl(), sx, sy, flag);
}

void Art::scaleUniform(double s, const ArtboardPoint& pivot, bool flag) {
    __ArtTransforms::scaleUniform(impl(), s, pivot, flag);
}

void Art::scaleUniformAboutBoundsPoint(double s, RectPointType code, bool flag) {
    __ArtTransforms::scaleUniformAboutBoundsPoint(impl(), s, code, flag);
}

void Art::scaleUniformAboutCenter(double s, bool flag) {
    __ArtTransforms::scaleUniformAboutCenter(impl(), s, flag);
}

void Art::offset(double dx, double dy, bool flag) {
    __ArtTransforms::offset(impl(), dx, dy, flag);
}

// The destination comes before the source. Both have the same type, so the compiler does not
// notice a swap, which would turn the move round.
void Art::move(const ArtboardPoint& destination, const ArtboardPoint& source, bool flag) {
    __ArtTransforms::move(impl(), destination, source, flag);
}

void Art::moveBoundsPointTo(const ArtboardPoint& destination, RectPointType code, bool flag) {
    __ArtTransforms::moveBoundsPointTo(impl(), destination, code, flag);
}

void Art::transform(const TransformMatrix& matrix, bool flag) {
    __ArtTransforms::transform(impl(), matrix, flag);
}

// Takes a whole set of options where transform() takes a single flag.
void Art::transformWithFlags(const TransformMatrix& matrix, TransformOptions options) {
    __ArtTransforms::transformWithFlags(impl(), matrix, options);
}

void Art::scaleStrokeWidths(double factor, bool flag) {
    __ArtTransforms::scaleStrokeWidths(impl(), factor, flag);
}

bool Art::canIsolate() const {
    return impl() && impl()->canIsolate();
}

bool Art::isInsideIsolation() const {
    return impl() && impl()->isInsideIsolation();
}

// The argument chooses the direction, so one method serves for entering and leaving. False covers
// an empty handle as well as a refusal by the host-side art.
bool Art::isolate(bool isolated) {
    return impl() && impl()->isolate(isolated);
}

ArtIterator Art::iterator() const {
    return ArtIterator(*this);
}

} // namespace vkc::core
