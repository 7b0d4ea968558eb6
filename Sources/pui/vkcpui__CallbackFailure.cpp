/*
 * Describes the exception being handled as one line of text and writes it to the debugger output;
 * both functions work only inside a catch handler.
 */
#include "vkcpui__CallbackFailure.h"

#include "win32_debug.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

namespace vkc::pui {

std::string __describeCurrentException() {
    std::string type = "an unknown exception";
    if (const std::type_info* info = abi::__cxa_current_exception_type()) {
        int status = 0;
        // __cxa_demangle returns a buffer made with malloc, so free must release it, not delete.
        const std::unique_ptr<char, decltype(&std::free)> readable(
            abi::__cxa_demangle(info->name(), nullptr, nullptr, &status), &std::free);
        type = status == 0 && readable ? readable.get() : info->name();
    }
    std::string text;
    try {
        // Rethrows the handled exception only to reach its text; with none being handled, this
        // would end the process through std::terminate.
        throw;
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "(no text: not a std::exception)";
    }
    return type + ": " + text;
}

void __tellCallbackFailure(const std::string& where) {
    const std::string line = "Plug-in callback failed " + where + ": " + __describeCurrentException() + "\n";
    OutputDebugStringA(line.c_str());
}

} // namespace vkc::pui
