/*
 * Wraps one host art handle and turns queries and edits into calls on the host's suites, guarded
 * by the valid flag. Convenience calls funnel into a few workers: attribute setters into
 * setAttribute, bounds into transformedBounds, rotations, scalings and moves into transform, and
 * length and area into measure, which recurses through nested art. Steps through the tree make new
 * objects, and ArtIterator keeps a window of three of them for sibling walks. duplicate and
 * reorder both let placementToHost settle the destination first. expand swaps the handle
 * underneath the object and drops what was cached for the old one.
 */
#include "vkcaipArt.h"

#include "vkcaipArtStyle.h"
#include "vkcaipCurrentDocument.h"
#include "vkcaipDocumentScale.h"
#include "vkcaipIllustrator.h"
#include "vkcaipIllustratorDictionary.h"
#include "vkcaipLayer.h"
#include "vkcaipPath.h"
#include "vkcaipPattern.h"
#include "vkcaipSuites.h"
#include "vkcaipTextArt.h"
#include "vkcaipUID.h"
#include "vkcaip__ArtTransform.h"
#include "vkcaip__HostFailures.h"
#include "vkcaip__SharedTable.h"

#include <cmath>
#include <memory>

namespace vkc::aip {

namespace {

// setAttribute uses this both to recognise a change of selection and as the mask it hands down to
// children.
constexpr int32_t kSelectionBits = kHostArtSelected | kHostArtFullySelected;

// The host's bounds words for the whole art and for its visible parts only.
constexpr int32_t kBoundsWord = 0x40;
constexpr int32_t kVisibleBoundsWord = kBoundsWord | kHostBoundsOmitHidden;

// The host's reference point at the middle of a rectangle.
constexpr HostBoundsPoint kCenterPoint = 5;

// Art that can take other art inside it.
bool isContainerType(int16_t type) {
    return type == kHostGroupArt || type == kHostCompoundPathArt || type == kHostMeshArt;
}

// The group art of the first layer, in the walk's order, that is neither locked nor hidden; null when none is.
HostArtHandle firstOpenLayerGroup(CurrentDocument& document, bool fromTop) {
    const int32_t count = document.layerCount();
    for (int32_t step = 0; step < count; ++step) {
        // With three layers the walk visits 0, 1, 2 from the top and 2, 1, 0 from the bottom.
        const int32_t index = fromTop ? step : count - 1 - step;
        std::unique_ptr<Layer> layer(document.layerAt(static_cast<uint32_t>(index)));
        // The Layer object goes at the end of each pass; the handle returned names the host's art
        // and does not depend on it.
        if (layer && !layer->isLocked() && layer->isVisible() && layer->groupArt())
            return layer->groupArt()->handle();
    }
    return nullptr;
}

} // namespace

Art::Art(HostArtHandle art) {
    acquireSuite(sAIArt);
    acquireSuite(sAIArtStyle);
    acquireSuite(sAIExpand);
    acquireSuite(sAIGroup);
    acquireSuite(sAIIsolationMode);
    acquireSuite(sAIMatchingArt);
    acquireSuite(sAIMdMemory);
    acquireSuite(sAIPattern);
    acquireSuite(sAIPluginGroup);
    acquireSuite(sAISymbol);
    acquireSuite(sAITransformArt);
    valid_ = true;
    art_ = art;
}

// The dictionary is counted, so a caller who got it through dictionary() keeps a reference of
// their own. The path and text objects were built with a pointer to this object, so they must go
// with it; callers may not keep them longer.
Art::~Art() {
    if (dictionary_)
        dictionary_->release();
    dictionary_ = nullptr;
    delete path_;
    path_ = nullptr;
    delete textArt_;
    textArt_ = nullptr;
}

HostArtHandle Art::handle() const {
    return art_;
}

Art* Art::clone() const {
    // The constructor marks every new object valid, so the flag has to be copied afterwards for a
    // clone of an invalid object to stay invalid.
    auto* copy = new Art(art_);
    copy->valid_ = valid_;
    return copy;
}

bool Art::dispose() {
    if (!valid_)
        return false;
    valid_ = false;
    if (!sAIArt || sAIArt->disposeArt(art_) != kHostNoErr) {
        // The host kept the art, so this object still stands for it.
        valid_ = true;
        return false;
    }
    return true;
}

Art* Art::duplicate(int16_t order, const Art* relative) const {
    if (!valid_)
        return nullptr;
    if (!sAIArt) {
        __noteHostFailure(kHostSuiteNotFoundErr);
        return nullptr;
    }
    int16_t hostOrder = 0;
    HostArtHandle hostRelative = nullptr;
    // Settling the placement comes before the copy and can itself add a layer to the document,
    // when no layer is open to take the art.
    placementToHost(order, relative, hostOrder, hostRelative);
    HostArtHandle copy = nullptr;
    if (__noteHostFailure(sAIArt->duplicateArt(art_, hostOrder, hostRelative, &copy)) != kHostNoErr)
        return nullptr;
    // Success without a handle is recorded as a failure of its own, so a null result from a valid
    // object has a noted cause.
    if (!copy) {
        __noteHostFailure(kHostGaveNoValueErr);
        return nullptr;
    }
    return new Art(copy);
}

bool Art::isValid() {
    if (!valid_)
        return false;
    // A missing suite counts as dead art too. The early return above means the flag can only go
    // from true to false here.
    valid_ = sAIArt && sAIArt->validArt(art_, 1) != 0;
    return valid_;
}

bool Art::equals(const Art* other) const {
    // Compares host handles, not objects, so two objects made separately for the same art are
    // equal. Only this object's valid flag is looked at, not the other's.
    return valid_ && other && art_ == other->handle();
}

int16_t Art::artType() const {
    int16_t type = 0;
    if (!valid_ || !sAIArt || sAIArt->getArtType(art_, &type) != kHostNoErr)
        return 0;
    return type;
}

UID* Art::uid() const {
    return valid_ ? UID::fromArt(art_) : nullptr;
}

Path* Art::path() const {
    // Path wants a mutable Art, hence the cast in a const method. The object is cached, so
    // repeated calls give the same pointer until expand or the destructor deletes it.
    if (!path_)
        path_ = new Path(const_cast<Art*>(this));
    return path_;
}

TextArt* Art::textArt() const {
    if (!textArt_)
        textArt_ = new TextArt(const_cast<Art*>(this), false);
    return textArt_;
}

void Art::select() {
    setAttribute(kHostArtSelected | kHostArtFullySelected, true);
}

void Art::deselect() {
    setAttribute(kHostArtSelected | kHostArtFullySelected, false);
}

bool Art::isSelected() const {
    return hasAttribute(kHostArtSelected);
}

void Art::setSelected(bool selected) {
    if (selected)
        select();
    else
        deselect();
}

bool Art::isFullySelected() const {
    return hasAttribute(kHostArtFullySelected);
}

bool Art::isEditable() const {
    return !isLocked();
}

void Art::setEditable(bool editable) {
    setLocked(!editable);
}

bool Art::isLocked() const {
    return hasAttribute(kHostArtLocked);
}

void Art::setLocked(bool locked) {
    setAttribute(kHostArtLocked, locked);
}

bool Art::isHidden() const {
    return hasAttribute(kHostArtHidden);
}

void Art::setHidden(bool hidden) {
    setAttribute(kHostArtHidden, hidden);
}

// Starts at the parent, so the art itself is never tested. One ancestor object is alive at a time:
// reset evaluates parent() on the old one before deleting it.
template <class Test> bool Art::ancestorPasses(Test&& test) const {
    std::unique_ptr<Art> ancestor(parent());
    while (ancestor) {
        if (test(*ancestor))
            return true;
        ancestor.reset(ancestor->parent());
    }
    return false;
}

bool Art::ancestorSelected() const {
    return valid_ && ancestorPasses([](const Art& above) { return above.isSelected(); });
}

bool Art::ancestorLocked() const {
    return valid_ && ancestorPasses([](const Art& above) {
               if (above.isLocked())
                   return true;
               // ownLayer gives null for an ordinary group, so the layer's state counts only where
               // the ancestor is a layer's group art.
               std::unique_ptr<Layer> layer(above.ownLayer());
               return layer && !layer->isEditable();
           });
}

bool Art::ancestorHidden() const {
    return valid_ && ancestorPasses([](const Art& above) {
               if (above.isHidden())
                   return true;
               std::unique_ptr<Layer> layer(above.ownLayer());
               return layer && !layer->isVisible();
           });
}

bool Art::hasAttribute(int32_t mask) const {
    int32_t word = 0;
    if (!valid_ || !sAIArt || sAIArt->getArtUserAttr(art_, mask, &word) != kHostNoErr)
        return false;
    // With a mask of several bits one set bit is enough; a caller who needs all of them has to ask
    // for each in turn.
    return (word & mask) != 0;
}

void Art::setAttribute(int32_t mask, bool value) {
    // The mask names the bits to change and the value word holds their new state, either all of
    // them or none. If the host refuses, the method stops here and the children are left
    // untouched.
    if (!valid_ || !sAIArt || sAIArt->setArtUserAttr(art_, mask, value ? mask : 0) != kHostNoErr)
        return;
    if (!(mask & kSelectionBits))
        return;
    const int16_t type = artType();
    // Meshes count as containers for placement and measuring, but selection is not passed down
    // into them.
    if (type != kHostGroupArt && type != kHostCompoundPathArt)
        return;
    // Both bits go down whichever was asked for, so a group's contents end up wholly selected or wholly not.
    forEachChild([value](Art& child) { child.setAttribute(kSelectionBits, value); });
}

IllustratorDictionary* Art::dictionary() {
    IllustratorDictionary* dictionary = valid_ ? cachedDictionary() : nullptr;
    // The cached pointer carries this object's own reference; the extra one belongs to the caller,
    // who must release it.
    if (dictionary)
        dictionary->retain();
    return dictionary;
}

ArtboardRect Art::bounds() const {
    return boundsWithFlags(kBoundsWord);
}

ArtboardRect Art::visibleBounds() const {
    return boundsWithFlags(kVisibleBoundsWord);
}

ArtboardRect Art::boundsWithFlags(int32_t word) const {
    return transformedBounds(nullptr, word);
}

void Art::updateBounds() {
    if (valid_ && sAIArt)
        sAIArt->updateArtBounds(art_);
}

ArtboardRect Art::transformedBounds(const TransformMatrix* matrix, int32_t word) const {
    // An invalid object answers quietly, while a missing suite on a valid one is recorded as a
    // host failure. Both give the zero rectangle.
    if (valid_ && !sAIArt)
        __noteHostFailure(kHostSuiteNotFoundErr);
    if (!valid_ || !sAIArt)
        return ArtboardRect();
    const double scale = documentScale();
    HostRealMatrix hostMatrix{};
    if (matrix) {
        matrix->toHostRealMatrix(hostMatrix);
        // Only the translation is a distance, so only it is converted to the host's units; the
        // other matrix terms are ratios. At a document scale of 10 a tx of 50 goes to the host as
        // 5, and scaledByDocument brings the resulting rectangle back to document units.
        hostMatrix.tx = static_cast<float>(hostMatrix.tx / scale);
        hostMatrix.ty = static_cast<float>(hostMatrix.ty / scale);
    }
    HostRealRect rect{};
    if (__noteHostFailure(sAIArt->getArtTransformBounds(art_, matrix ? &hostMatrix : nullptr, word, &rect)) !=
        kHostNoErr)
        return ArtboardRect();
    return ArtboardRect(scaledByDocument(rect));
}

// Each of these four getters asks the host for the whole rectangle again. Code that needs several
// edges does better to call visibleBounds once and read them from it.
double Art::left() const {
    return visibleBounds().origin.x;
}

double Art::top() const {
    return visibleBounds().origin.y;
}

double Art::width() const {
    return visibleBounds().size.width;
}

double Art::height() const {
    return visibleBounds().size.height;
}

// Recurses through length() or signedArea() of nested art. Areas stay signed on the way up, so
// children of 100 and -30 add up to 70, and area() takes the absolute value only at the end;
// taking it per child would give 130.
double Art::measure(bool length) const {
    if (!valid_)
        return 0.0;
    const auto of = [length](const Art& art) { return length ? art.length() : art.signedArea(); };
    switch (artType()) {
    case kHostGroupArt:
    case kHostCompoundPathArt:
    case kHostMeshArt: {
        double sum = 0.0;
        forEachChild([&](Art& child) { sum += of(child); });
        return sum;
    }
    case kHostPathArt:
        return length ? path()->length() : path()->area();
    case kHostPlacedArt:
        return length ? visibleBounds().perimeter() : visibleBounds().area();
    case kHostPluginGroupArt: {
        HostArtHandle result = nullptr;
        if (!sAIPluginGroup || sAIPluginGroup->getPluginArtResultArt(art_, &result) != kHostNoErr || !result)
            return 0.0;
        // The temporary Art lives until the end of this statement, long enough for the nested
        // measure.
        return of(Art(result));
    }
    case kHostSymbolInstanceArt: {
        std::unique_ptr<Symbol> instanceOf(symbol());
        std::unique_ptr<Art> definition(instanceOf ? instanceOf->art() : nullptr);
        const double definitionArea = definition ? definition->visibleBounds().area() : 0.0;
        // A definition with nothing visible gives no ratio; 0 keeps infinities and NaN out of the measures.
        if (definitionArea == 0.0)
            return 0.0;
        // An instance whose visible bounds cover 400 against 100 for its definition has a ratio of
        // 4: a definition length of 50 counts as 100, an area of 30 as 120.
        const double ratio = visibleBounds().area() / definitionArea;
        // Lengths grow with the square root of the areas.
        return (length ? std::sqrt(ratio) : ratio) * of(*definition);
    }
    default:
        return 0.0;
    }
}

double Art::length() const {
    return measure(true);
}

double Art::signedArea() const {
    return measure(false);
}

double Art::area() const {
    return std::fabs(signedArea());
}

bool Art::centerPointVisible() const {
    HostBool visible = 0;
    return valid_ && sAIArt && sAIArt->getArtCenterPointVisible(art_, &visible) == kHostNoErr && visible;
}

void Art::setCenterPointVisible(bool visible) {
    if (valid_ && sAIArt)
        sAIArt->setArtCenterPointVisible(art_, visible ? 1 : 0);
}

Layer* Art::ownLayer() const {
    // layer() answers for any art with the layer it lies in, so the group test is what narrows the
    // answer to the layer this art stands for.
    return isLayerGroup() ? layer() : nullptr;
}

Layer* Art::layer() const {
    HostLayerHandle layer = nullptr;
    if (!valid_ || !sAIArt || __noteHostFailure(sAIArt->getLayerOfArt(art_, &layer)) != kHostNoErr || !layer)
        return nullptr;
    return new Layer(layer);
}

int32_t Art::childCount() const {
    int32_t count = 0;
    // Nothing is stored: each count walks all direct children and makes an object for every one.
    // Grandchildren are not included.
    forEachChild([&count](Art&) { ++count; });
    return count;
}

// The entry is passed as a pointer to a suite member, so the five tree steps share one set of
// checks. Having no such relative and a failing call both come back as null, and neither is noted
// as a host failure.
Art* Art::related(HostErr (*HostAIArtSuite::*entry)(HostArtHandle, HostArtHandle*)) const {
    HostArtHandle other = nullptr;
    if (!valid_ || !sAIArt || (sAIArt->*entry)(art_, &other) != kHostNoErr || !other)
        return nullptr;
    return new Art(other);
}

Art* Art::parent() const {
    return related(&HostAIArtSuite::getArtParent);
}

Art* Art::firstChild() const {
    return related(&HostAIArtSuite::getArtFirstChild);
}

Art* Art::lastChild() const {
    return related(&HostAIArtSuite::getArtLastChild);
}

Art* Art::nextSibling() const {
    return related(&HostAIArtSuite::getArtSibling);
}

Art* Art::priorSibling() const {
    return related(&HostAIArtSuite::getArtPriorSibling);
}

Symbol* Art::symbol() const {
    // artType gives 0 for an invalid object, so the type test also stands in for the validity
    // check.
    if (artType() != kHostSymbolInstanceArt || !sAISymbol)
        return nullptr;
    HostPatternHandle symbol = nullptr;
    if (sAISymbol->getSymbolOfInstance(art_, &symbol) != kHostNoErr || !symbol)
        return nullptr;
    return new Symbol(symbol);
}

bool Art::setSymbol(const Symbol* symbol) {
    if (!valid_ || !symbol || artType() != kHostSymbolInstanceArt || !sAISymbol)
        return false;
    return sAISymbol->setSymbolOfInstance(art_, symbol->handle()) == kHostNoErr;
}

bool Art::hasFill() const {
    return valid_ && sAIArt && sAIArt->artHasFill(art_) != 0;
}

bool Art::hasStroke() const {
    return valid_ && sAIArt && sAIArt->artHasStroke(art_) != 0;
}

bool Art::isLayerGroup() const {
    HostBool layerGroup = 0;
    return valid_ && sAIArt && sAIArt->isArtLayerGroup(art_, &layerGroup) == kHostNoErr && layerGroup;
}

bool Art::isClipGroup() const {
    if (artType() != kHostGroupArt || !sAIGroup)
        return false;
    HostBool clipped = 0;
    return sAIGroup->getGroupClipped(art_, &clipped) == kHostNoErr && clipped;
}

ArtStyle* Art::artStyle() const {
    HostArtStyleHandle style = nullptr;
    if (!valid_ || !sAIArtStyle || sAIArtStyle->getArtStyle(art_, &style) != kHostNoErr || !style)
        return nullptr;
    return new ArtStyle(style);
}

void Art::setArtStyle(const ArtStyle* style) {
    if (valid_ && style && sAIArtStyle)
        sAIArtStyle->setArtStyle(art_, style->handle());
}

bool Art::isStyledArt() const {
    return valid_ && sAIArt && sAIArt->isArtStyledArt(art_) != 0;
}

void Art::reorder(int16_t order, const Art* relative) {
    if (!valid_ || !sAIArt)
        return;
    int16_t hostOrder = 0;
    HostArtHandle hostRelative = nullptr;
    placementToHost(order, relative, hostOrder, hostRelative);
    sAIArt->reorderArt(art_, hostOrder, hostRelative);
}

// Pointers obtained earlier from path() or textArt() are deleted by a successful expansion and
// must be asked for again. A refused expansion leaves the handle and the cached objects as they
// were.
bool Art::expand(int32_t flags, int32_t steps) {
    if (!valid_ || !sAIExpand)
        return false;
    // Taken before the host replaces the art: the UID moves to the expanded result and is the only way to it. Art
    // without one could not be followed, so it is left as it is.
    __Held<UID> uid(this->uid());
    if (!uid || sAIExpand->expand(art_, flags, steps) != kHostNoErr)
        return false;
    const HostArtHandle result = uid->hostArt();
    // What was made for the old art describes art that is gone; the next request makes it for the result.
    if (dictionary_)
        dictionary_->release();
    dictionary_ = nullptr;
    delete path_;
    path_ = nullptr;
    delete textArt_;
    textArt_ = nullptr;
    // The return value reports the expansion, not whether its result was found, so a caller has to
    // look at valid() before going on with this object.
    if (result)
        art_ = result;
    else
        valid_ = false;
    return true;
}

void Art::applyArtEntry29() {
    if (valid_ && sAIArt)
        sAIArt->artEntry29(art_);
}

void Art::rotate(const geo::Angle& angle, const ArtboardPoint& pivot, bool flag) {
    if (!valid_ || angle.radians() == 0.0)
        return;
    transform(__rotationAbout(angle, pivot), flag);
}

void Art::rotateAboutBoundsPoint(const geo::Angle& angle, HostBoundsPoint code, bool flag) {
    // rotate makes the same test, but checking here first spares the host a bounds query for a
    // rotation that changes nothing. scaleAboutBoundsPoint does likewise for factors of exactly 1.
    if (!valid_ || angle.radians() == 0.0)
        return;
    rotate(angle, boundsPoint(code), flag);
}

void Art::rotateAboutCenter(const geo::Angle& angle, bool flag) {
    rotateAboutBoundsPoint(angle, kCenterPoint, flag);
}

void Art::scale(double sx, double sy, const ArtboardPoint& pivot, bool flag) {
    if (!valid_ || (sx == 1.0 && sy == 1.0))
        return;
    transform(__scaleAbout(sx, sy, pivot), flag);
}

void Art::scaleAboutBoundsPoint(double sx, double sy, HostBoundsPoint code, bool flag) {
    if (!valid_ || (sx == 1.0 && sy == 1.0))
        return;
    scale(sx, sy, boundsPoint(code), flag);
}

void Art::scaleAboutCenter(double sx, double sy, bool flag) {
    scaleAboutBoundsPoint(sx, sy, kCenterPoint, flag);
}

void Art::scaleUniform(double s, const ArtboardPoint& pivot, bool flag) {
    scale(s, s, pivot, flag);
}

void Art::scaleUniformAboutBoundsPoint(double s, HostBoundsPoint code, bool flag) {
    scaleAboutBoundsPoint(s, s, code, flag);
}

void Art::scaleUniformAboutCenter(double s, bool flag) {
    scaleAboutCenter(s, s, flag);
}

void Art::offset(double dx, double dy, bool flag) {
    if (!valid_ || (dx == 0.0 && dy == 0.0))
        return;
    transform(__offsetBy(dx, dy), flag);
}

void Art::move(const ArtboardPoint& destination, const ArtboardPoint& source, bool flag) {
    if (!valid_ || (destination.x == source.x && destination.y == source.y))
        return;
    transform(__moveOnto(destination, source), flag);
}

// Reads the bounds point as it is now and uses it as the source: with that point at (10, 20) and a
// destination of (30, 25), the art shifts by (20, 5).
void Art::moveBoundsPointTo(const ArtboardPoint& destination, HostBoundsPoint code, bool flag) {
    if (!valid_)
        return;
    move(destination, boundsPoint(code), flag);
}

void Art::transform(const TransformMatrix& matrix, bool flag) {
    if (!valid_)
        return;
    __transformArt(art_, matrix, 1.0, __transformFlags(flag));
}

ArtboardPoint Art::boundsPoint(HostBoundsPoint code) const {
    // The cast relies on RectPointType numbering its points as the host's codes do; a change to
    // either enumeration would move every pivot.
    return visibleBounds().point(static_cast<core::RectPointType>(code));
}

bool Art::canIsolate() const {
    if (!valid_)
        return false;
    if (sAIIsolationMode && sAIIsolationMode->canIsolateArt(art_))
        return true;
    std::unique_ptr<Art> up(parent());
    // The climb ends below a layer's group art, so a layer is never offered in place of the art
    // inside it.
    return up && !up->isLayerGroup() && up->canIsolate();
}

// Climbs exactly as canIsolate does, so both settle on the same art. Once the host says an art can
// be isolated, its answer to the request is final and no higher ancestor is tried.
bool Art::isolate(bool isolated) {
    if (!valid_)
        return false;
    if (sAIIsolationMode && sAIIsolationMode->canIsolateArt(art_))
        return sAIIsolationMode->setArtIsolated(art_, isolated ? 1 : 0) == kHostNoErr;
    std::unique_ptr<Art> up(parent());
    return up && !up->isLayerGroup() && up->isolate(isolated);
}

bool Art::isInsideIsolation() const {
    if (!valid_)
        return false;
    if (sAIIsolationMode && sAIIsolationMode->isArtInsideIsolation(art_))
        return true;
    std::unique_ptr<Art> ancestor(parent());
    if (!ancestor)
        return false;
    // Repeats the whole question for the parent, stopping at layer groups, which the loop below
    // does not do.
    if (!ancestor->isLayerGroup() && ancestor->isInsideIsolation())
        return true;
    CurrentDocument* document = currentDocumentRecord();
    std::unique_ptr<Art> isolated(document ? document->isolatedArt() : nullptr);
    if (!isolated)
        return false;
    // Compares every ancestor with the document's isolated art up to the top of the tree, layer
    // groups included, so art in an isolated layer is found here. The loop starts at the parent:
    // being the isolated art itself does not count by this test.
    for (; ancestor; ancestor.reset(ancestor->parent())) {
        if (isolated->equals(ancestor.get()))
            return true;
    }
    return false;
}

ArtIterator Art::iterator() {
    // ArtIterator cannot be copied; the return constructs it directly in the caller's variable. It
    // keeps a pointer to this object, which must outlive the walk.
    return ArtIterator(this);
}

IllustratorDictionary* Art::cachedDictionary() {
    if (!valid_)
        return nullptr;
    // Only a dictionary that was found is remembered. After a null answer the next call asks
    // again.
    if (!dictionary_)
        dictionary_ = IllustratorDictionary::forArt(art_);
    return dictionary_;
}

utils::Vector<Art*>* Art::matchingArt(const HostMatchingSpec* specs, uint16_t count) const {
    // A null specs pointer is accepted only with a count of 0.
    if (!valid_ || !sAIMatchingArt || (!specs && count > 0))
        return nullptr;
    HostArtHandle* matches = nullptr;
    int32_t matchCount = 0;
    if (sAIMatchingArt->getMatchingArtFromArt(art_, specs, count, &matches, &matchCount) != kHostNoErr)
        return nullptr;
    // A search without matches gives an empty vector, distinct from the null of a failed search.
    return __takeMatchedArt(matches, matchCount);
}

utils::Vector<Art*>* __takeMatchedArt(HostArtHandle* matches, int32_t count) {
    auto* found = new utils::Vector<Art*>();
    // The handles are copied into new objects before the host's block is given back, because
    // matches cannot be read after that.
    for (int32_t i = 0; matches && i < count; ++i)
        found->pushBack(new Art(matches[i]));
    if (matches && sAIMdMemory)
        sAIMdMemory->disposeHandle(matches);
    return found;
}

// Both outputs are set on every path. For example, inside-on-top of a path becomes above that
// path, while below with no relative becomes below-all and then inside-on-bottom of the first open
// layer group counted from the bottom.
void Art::placementToHost(int16_t order, const Art* relative, int16_t& hostOrder, HostArtHandle& hostRelative) {
    hostRelative = nullptr;
    // A disposed relative names no art the host knows any more: it counts as none.
    if (relative && relative->valid_) {
        // Inside is only for containers open to change; anything else takes the art beside it.
        if (!isContainerType(relative->artType()) || relative->isLocked()) {
            if (order == kHostPlaceInsideOnTop)
                order = kHostPlaceAbove;
            else if (order == kHostPlaceInsideOnBottom)
                order = kHostPlaceBelow;
        }
        hostOrder = order;
        hostRelative = relative->handle();
        return;
    }
    if (order == kHostPlaceAbove || order == kHostPlaceInsideOnTop)
        order = kHostPlaceAboveAll;
    else if (order == kHostPlaceBelow || order == kHostPlaceInsideOnBottom)
        order = kHostPlaceBelowAll;
    // Stored before the early returns, so an order outside the four converted above reaches the
    // caller unchanged with no relative art.
    hostOrder = order;
    if (order != kHostPlaceAboveAll && order != kHostPlaceBelowAll)
        return;
    CurrentDocument* document = currentDocumentRecord();
    if (!document)
        return;
    const bool above = order == kHostPlaceAboveAll;
    HostArtHandle group = firstOpenLayerGroup(*document, above);
    if (!group) {
        // Here order is above-all or below-all, so a new layer is asked for at the same end of the
        // stack the art was meant for.
        std::unique_ptr<Layer> made(document->newLayer(order, nullptr));
        if (made && made->groupArt())
            group = made->groupArt()->handle();
    }
    // Without a layer to go into, the host's own front or back of the layer stands.
    if (!group)
        return;
    hostOrder = above ? kHostPlaceInsideOnTop : kHostPlaceInsideOnBottom;
    hostRelative = group;
}

// Fetches both neighbours at once, so the walk can go either way from the start. A null start
// leaves all three pointers null, which is a walk already at its end.
ArtIterator::ArtIterator(Art* start) : start_(start), current_(start) {
    if (start_) {
        prior_ = start_->priorSibling();
        next_ = start_->nextSibling();
    }
}

ArtIterator::~ArtIterator() {
    dispose();
}

void ArtIterator::drop(Art* art) const {
    // Compares object addresses, not art: walking back can make a second object for the start's
    // art, and that one belongs to the walk and is deleted.
    if (art != start_)
        delete art;
}

bool ArtIterator::atEnd() const {
    // Before the front, prior_ and current_ are null while next_ still holds the first art. That
    // also reads as the end, yet next() can step back in.
    return prior_ ? !current_ && !next_ : !current_;
}

void ArtIterator::next() {
    if (!current_ && !next_)
        return;
    // The window slides by one: the object falling off is deleted first, then the others shift,
    // and only the new neighbour is fetched. Since next_ was fetched earlier, the step works even
    // if the current art has been disposed meanwhile.
    drop(prior_);
    prior_ = current_;
    current_ = next_;
    next_ = current_ ? current_->nextSibling() : nullptr;
}

void ArtIterator::previous() {
    if (!prior_ && !current_)
        return;
    drop(next_);
    next_ = current_;
    current_ = prior_;
    prior_ = current_ ? current_->priorSibling() : nullptr;
}

void ArtIterator::dispose() {
    // The three pointers never share an object the walk made, so nothing is deleted twice.
    // Clearing them makes a second call, such as the destructor's, harmless.
    drop(current_);
    drop(prior_);
    drop(next_);
    current_ = prior_ = next_ = nullptr;
    if (ownsStart_)
        delete start_;
    start_ = nullptr;
}

} // namespace vkc::aip
