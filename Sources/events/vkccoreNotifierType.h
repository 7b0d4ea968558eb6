// The framework's code for each host notifier, and the table between codes and the host's notifier names.
#pragma once

#include <cstdint>
#include <string>

namespace vkc::core {

// 317 codes name host notifiers; 184 to 187 are the artboard changes the framework raises itself; any other value
// is a client's own notifier type. 0 is no type.
enum NotifierType : int32_t;

// The type of a host notifier name, byte for byte; 0 for an unknown name and before the core globals record exists.
NotifierType notifierTypeForName(const std::string& name);

// The host notifier name of a type; "" for every type the host does not name.
std::string notifierNameForType(NotifierType type);

// The host notifier type a notifier of this type is subscribed under: the host's name when it has one, else the
// framework's own name for it.
std::string __hostNotifierTypeName(NotifierType type);

} // namespace vkc::core
