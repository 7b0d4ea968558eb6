/*
 * Lets several public handles share one reference-counted record around a host-layer annotator.
 * Construction by name creates that annotator, keys the record by its host handle, enters it in
 * the plug-in's registry and passes it to the event dispatcher; construction from a raw host
 * handle looks the record up instead. The other members forward to the annotator. destroy() or the
 * shutdown pass can empty a record while handles still point to it, so members test the annotator
 * pointer before using it.
 */
#include "vkccoreAnnotator.h"

#include "vkcaipAnnotator.h"
#include "vkcaip__EventDispatcher.h"
#include "vkcaip__PluginAccess.h"
#include "vkccoreCallback.h"
#include "vkccore__IntAnnotatorData.h"
#include "vkccore__PluginGlobals.h"
#include "vkccore__Registry.h"

#include <memory>

namespace vkc::core {

namespace {

using Registry = __Registry<HostAnnotatorHandle, __IntAnnotatorData>;

// Applied to options going in and coming out: 13 (binary 1101) becomes 5 (101).
constexpr int32_t kOptionBits = 7;

Registry::Map* registry() {
    __PluginGlobals* globals = __pluginGlobals();
    return globals ? &globals->annotatorRegistry : nullptr;
}

// Taking an annotator out never creates the host-side dispatcher, which may be gone already at shutdown.
void unregisterAtDispatcher(const aip::Annotator& annotator) {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    aip::__EventDispatcher* events = plugin ? plugin->existingEventDispatcher() : nullptr;
    if (events && annotator.hostHandle())
        events->removeAnnotatorByHandle(annotator.hostHandle());
}

// Deactivates the host annotator (the host never removes one) and empties the record.
void dispose(__IntAnnotatorData& data) {
    // The dispatcher entry is found by the host handle, which is read from the annotator, so the
    // delete comes last. The record itself stays, and its null annotator is what the sharing
    // handles see as empty.
    data.annotator->deactivate();
    unregisterAtDispatcher(*data.annotator);
    delete data.annotator;
    data.annotator = nullptr;
    data.key = nullptr;
}

} // namespace

void __destroyRegisteredAnnotators() {
    Registry::disposeAll(registry(), [](__IntAnnotatorData& data) {
        // A record emptied earlier is skipped, because dispose dereferences the annotator.
        if (data.annotator)
            dispose(data);
    });
}

__IntAnnotatorData::~__IntAnnotatorData() {
    // The dispatcher was given the raw pointer, so it has to drop it before the delete.
    if (annotator)
        unregisterAtDispatcher(*annotator);
    delete annotator;
}

Annotator::Annotator() : data_(new __IntAnnotatorData) {}

Annotator::Annotator(const std::string& name, int32_t options, const Callback& callback)
    : data_(new __IntAnnotatorData) {
    aip::__PluginAccess* plugin = aip::__PluginAccess::instance();
    // data_ already holds an empty record, so leaving early still yields a usable empty handle.
    if (!registry() || !plugin)
        return;
    std::unique_ptr<aip::Annotator> annotator;
    try {
        // The adapter gets a clone, so the caller's callback need not outlive this call.
        annotator = std::make_unique<aip::Annotator>(name, options & kOptionBits,
                                                     new __AnnotatorCallbackAdapter(callback.clone()));
    } catch (...) {
        delete data_; // a throwing constructor runs no destructor
        data_ = nullptr;
        throw;
    }
    // On a refusal the unique_ptr deletes the annotator and the record stays empty and
    // unregistered.
    if (!annotator->hostHandle())
        return;
    data_->key = annotator->hostHandle();
    data_->annotator = annotator.release();
    Registry::adopt(registry(), data_);
    if (aip::__EventDispatcher* events = plugin->eventDispatcher())
        events->addAnnotator(data_->annotator);
}

// A handle without a registered record gets an empty record of its own, so the members can
// dereference data_ unchecked.
Annotator::Annotator(HostAnnotatorHandle annotator) : data_(Registry::find(registry(), annotator)) {
    if (!data_)
        data_ = new __IntAnnotatorData;
}

Annotator wrapAnnotator(HostAnnotatorHandle annotator) {
    return Annotator(annotator);
}

Annotator::Annotator(const Annotator& other) : data_(other.data_) {
    ++data_->refCount;
}

Annotator::~Annotator() {
    // Also after the plug-in's shutdown: the last handle still deletes the record, which the registry no longer
    // holds.
    Registry::release(registry(), data_);
}

Annotator& Annotator::operator=(const Annotator& other) {
    Registry::assign(registry(), data_, other.data_);
    return *this;
}

// Compares host handles, not records; two empty handles are equal, an empty and a filled one are
// not.
bool Annotator::operator==(const Annotator& other) const {
    if (data_->annotator && other.data_->annotator)
        return data_->annotator->hostHandle() == other.data_->annotator->hostHandle();
    return !data_->annotator && !other.data_->annotator;
}

bool Annotator::operator!=(const Annotator& other) const {
    return !(*this == other);
}

bool Annotator::isEmpty() const {
    return !data_->annotator;
}

void Annotator::destroy() {
    Registry::Map* map = registry();
    if (!map || !data_->annotator)
        return;
    // Unregistering goes first, while the record still has the key that dispose clears. A second
    // destroy() stops at the null annotator above.
    Registry::unregister(map, data_);
    dispose(*data_);
}

HostAnnotatorHandle Annotator::hostHandle() const {
    return data_->annotator ? data_->annotator->hostHandle() : nullptr;
}

std::string Annotator::name() const {
    return data_->annotator ? data_->annotator->name() : std::string();
}

bool Annotator::isActive() const {
    return data_->annotator && data_->annotator->isActive();
}

void Annotator::setActive(bool active) {
    if (data_->annotator)
        data_->annotator->setActive(active);
}

void Annotator::activate() {
    if (data_->annotator)
        data_->annotator->activate();
}

void Annotator::deactivate() {
    if (data_->annotator)
        data_->annotator->deactivate();
}

int32_t Annotator::options() const {
    return data_->annotator ? data_->annotator->options() & kOptionBits : 0;
}

void Annotator::setOptions(int32_t options) {
    if (data_->annotator)
        data_->annotator->setOptions(options & kOptionBits);
}

Callback* Annotator::callback() const {
    // A callback that is not this adapter class answers null.
    auto* adapter =
        data_->annotator ? dynamic_cast<__AnnotatorCallbackAdapter*>(data_->annotator->callback()) : nullptr;
    return adapter ? adapter->client() : nullptr;
}

void Annotator::setCallback(const Callback& callback) {
    if (data_->annotator)
        data_->annotator->setCallback(new __AnnotatorCallbackAdapter(callback.clone()));
}

} // namespace vkc::core
