#include "HostsimOutput.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "HostEvents.h"
#include "win32sim.h"
#include "win32sim_dialogs.h"

namespace hostsim::cli {

namespace {

// How far each record has been printed: every line comes out once, in order.
size_t gAlertsPrinted = 0;
size_t gDialogsPrinted = 0;
size_t gUrlsPrinted = 0;
size_t gFailuresPrinted = 0;
size_t gModalFaultsPrinted = 0;
bool gAnswerFailed = false;

// What a callback message is for, as a user names it.
std::string callbackKind(const HostFailedMessage& failed) {
    if (failed.caller == "AI Menu")
        return failed.selector == "AI Go" ? "menu command" : "menu update of";
    if (failed.caller == "AI Notifier")
        return "notifier";
    if (failed.caller == "AI Timer")
        return "timer";
    if (failed.caller == "AI Tool")
        return "tool";
    return "annotator";
}

} // namespace

std::string escapedLineBreaks(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

std::string quotedList(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts)
        out += (out.empty() ? "\"" : ", \"") + escapedLineBreaks(text) + "\"";
    return out;
}

std::string thereAre(const std::vector<std::string>& names) {
    return names.empty() ? "there are none" : "there are " + quotedList(names);
}

void printDebugOutput() {
    size_t next = 0;
    const std::vector<std::string> chunks = win32sim::takeDebugOutput(next);
    const size_t first = next;
    // The debugger output written before `mark`, as it came.
    auto printChunksBefore = [&](size_t mark) {
        for (; next < mark && next - first < chunks.size(); ++next) {
            const std::string& line = chunks[next - first];
            // A flushed stream hands over an empty chunk; it is no line.
            if (line.empty())
                continue;
            std::fputs(line.c_str(), stdout);
            if (line.back() != '\n')
                std::fputc('\n', stdout);
        }
    };
    const std::vector<win32sim::AlertRecord> alerts = win32sim::alerts();
    // Showings are listed in the order they ended, those still up after them.
    const std::vector<win32sim::DialogShowing> showings = win32sim::dialogShowings();
    size_t showingsEnded = gDialogsPrinted;
    while (showingsEnded < showings.size() && showings[showingsEnded].ended)
        ++showingsEnded;
    static const std::vector<std::string> kNoUrls;
    static const std::vector<size_t> kNoMarks;
    Host* host = Host::current();
    const std::vector<std::string>& urls = host ? host->urlLog() : kNoUrls;
    const std::vector<size_t>& urlMarks = host ? host->urlDebugMarks() : kNoMarks;
    // Each record after the debugger output written before it: of the kinds, the record made first, an alert before a
    // dialog before an address when nothing was written between them.
    constexpr size_t kNone = SIZE_MAX;
    for (;;) {
        const size_t alertMark = gAlertsPrinted < alerts.size() ? alerts[gAlertsPrinted].debugMark : kNone;
        const size_t dialogMark = gDialogsPrinted < showingsEnded ? showings[gDialogsPrinted].debugMark : kNone;
        const size_t urlMark = gUrlsPrinted < urls.size() ? urlMarks[gUrlsPrinted] : kNone;
        const size_t mark = std::min({alertMark, dialogMark, urlMark});
        if (mark == kNone)
            break;
        printChunksBefore(mark);
        if (alertMark == mark) {
            const win32sim::AlertRecord& alert = alerts[gAlertsPrinted++];
            std::string labels;
            for (const std::string& label : alert.labels)
                labels += (labels.empty() ? "" : ", ") + escapedLineBreaks(label);
            std::printf("alert: %s [%s] -> %s\n", escapedLineBreaks(alert.message).c_str(), labels.c_str(),
                        escapedLineBreaks(alert.answer).c_str());
        } else if (dialogMark == mark) {
            const win32sim::DialogShowing& showing = showings[gDialogsPrinted++];
            std::printf("%s\n", win32sim::dialogLine(showing).c_str());
            const std::string title = escapedLineBreaks(showing.title);
            for (const std::string& failure : showing.failures)
                std::fprintf(stderr, "hostsim: --answer: \"%s\": %s\n", title.c_str(), failure.c_str());
            for (const std::string& left : showing.scriptLeft)
                std::fprintf(stderr, "hostsim: --answer: \"%s\": ended before \"%s\"\n", title.c_str(), left.c_str());
            gAnswerFailed = gAnswerFailed || !showing.failures.empty() || !showing.scriptLeft.empty();
        } else {
            std::printf("url: %s\n", escapedLineBreaks(urls[gUrlsPrinted++]).c_str());
        }
    }
    printChunksBefore(kNone);
    // A window that stays up whatever the user does (its Escape and buttons end nothing) was given up by its loop:
    // the plug-in went on as if it had ended, which a person could not have made it do.
    const std::vector<win32sim::ModalFault> faults = win32sim::modalFaults();
    for (; gModalFaultsPrinted < faults.size(); ++gModalFaultsPrinted) {
        const win32sim::ModalFault& fault = faults[gModalFaultsPrinted];
        std::fprintf(stderr, "hostsim: the window \"%s\" did not end: %s\n", escapedLineBreaks(fault.title).c_str(),
                     fault.message.c_str());
        gAnswerFailed = true;
    }
    if (host) {
        const std::vector<HostFailedMessage>& failures = host->failedMessages();
        for (; gFailuresPrinted < failures.size(); ++gFailuresPrinted) {
            const HostFailedMessage& failed = failures[gFailuresPrinted];
            std::fprintf(stderr, "hostsim: the %s \"%s\" failed on \"%s\"/\"%s\": %s\n", callbackKind(failed).c_str(),
                         escapedLineBreaks(failed.subject).c_str(), failed.caller.c_str(), failed.selector.c_str(),
                         errorText(failed.error).c_str());
        }
    }
}

bool callbackFailed() {
    Host* host = Host::current();
    return host && !host->failedMessages().empty();
}

bool answerFailed() {
    return gAnswerFailed;
}

std::string errorText(HostErr err) {
    char text[32];
    uint32_t code = uint32_t(err);
    char c[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    bool printable = true;
    for (char ch : c)
        printable = printable && ch >= 0x20 && ch <= 0x7E;
    if (printable)
        std::snprintf(text, sizeof(text), "%d ('%c%c%c%c')", int(err), c[0], c[1], c[2], c[3]);
    else
        std::snprintf(text, sizeof(text), "%d", int(err));
    return text;
}

bool sendInterface(Host& host, HostPluginRef plugin, const char* selector) {
    HostErr err = host.send(plugin, "SP Interface", selector);
    printDebugOutput();
    if (err != kHostNoErr) {
        std::fprintf(stderr, "hostsim: \"SP Interface\"/\"%s\" failed: %s\n", selector, errorText(err).c_str());
        return false;
    }
    std::printf("hostsim: \"SP Interface\"/\"%s\" done\n", selector);
    return true;
}

void notify(Host& host, const char* type) {
    int sent = broadcast(host, type);
    printDebugOutput();
    std::printf("hostsim: \"%s\" sent to %d subscription(s)\n", type, sent);
}

} // namespace hostsim::cli
