// Plug-in resources read through the host's data filters, and the named debug streams their failures are logged to.
#include "FacadeTestSupport.h"
#include "HostResources.h"
#include "vkcaipBasePlugin.h"
#include "win32sim.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

extern "C" const HostResourceTable* VkcResourceTable();

namespace facadetest {
namespace {

// Four-character codes with the first letter in the highest byte: 0x50 0x4E 0x47 0x49 spell P, N,
// G, I. The SVG code has three letters and is filled up with a space, 0x20.
constexpr uint32_t kPNGI = 0x504E4749;
constexpr uint32_t kSVG = 0x53564720;

// A file that cannot be opened gives an empty vector, not an error, so a caller that needs real
// content has to check for that itself.
std::vector<uint8_t> fileBytes(const char* name) {
    std::ifstream in(std::string(FACADE_DATA_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a load gave: the caller's buffer taken over and freed as the caller must.
struct Loaded {
    bool ok = false;
    // Frees with delete[], so the buffer a load hands over must come from new[].
    std::unique_ptr<uint8_t[]> buffer;
    uint32_t size = 0;
    bool bufferNull() const { return !buffer; }
    // The zero behind the data is left out, because size does not count it. A failed load, with a
    // null buffer and size 0, gives an empty vector.
    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(buffer.get(), buffer.get() + size); }
};

class Resources : public FacadeFixture {
protected:
    // Set in the constructor, which gtest runs before SetUp, so the table is already in place when
    // FacadeFixture::SetUp runs.
    Resources() { resources = VkcResourceTable(); }

    void SetUp() override {
        FacadeFixture::SetUp();
        // The stream gathers text over the whole test, so tests that check several failures in a
        // loop empty it after each round.
        plugin->registerDebugStream("StartupLog", &log);
    }

    // Starts from garbage outs, so a failure must clear them.
    template <class Call> Loaded load(Call&& call) {
        // The address of a member is a non-null value no loader can return, so finding it
        // afterwards means the out buffer was never written. The 99 does the same for the size,
        // which failing loads are expected to set to 0.
        uint8_t* buffer = reinterpret_cast<uint8_t*>(&garbage);
        uint32_t size = 99;
        Loaded out;
        out.ok = call(buffer, size);
        // The marker address must not reach the unique_ptr, which would call delete[] on a member
        // of the fixture.
        out.buffer.reset(buffer == reinterpret_cast<uint8_t*>(&garbage) ? nullptr : buffer);
        EXPECT_NE(buffer, reinterpret_cast<uint8_t*>(&garbage)) << "the out buffer was not set";
        out.size = size;
        return out;
    }
    Loaded byId(uint32_t type, int16_t id) {
        return load([&](uint8_t*& b, uint32_t& s) { return plugin->resourceDataById(type, id, b, s); });
    }
    Loaded byName(uint32_t type, const std::string& name) {
        return load([&](uint8_t*& b, uint32_t& s) { return plugin->resourceDataByName(type, name, b, s); });
    }
    struct Request {
        uint32_t type;
        int16_t id; // by name when 0
        const char* name;
    };
    // A non-zero id wins and the name is then not read, which is why those requests may carry
    // nullptr. Id 0 itself can therefore be tested only by calling byId directly.
    Loaded request(const Request& r) { return r.id ? byId(r.type, r.id) : byName(r.type, r.name); }
    // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte
    // 4096 is 16 (28672 & 0xFF is 0, plus 4096 / 251). A block copied to the wrong offset is thus
    // noticed. The ASSERT leaves this helper only; the calling test goes on.
    void addBlob(int16_t id, size_t size) {
        std::vector<uint8_t> data(size);
        for (size_t i = 0; i < size; ++i)
            data[i] = uint8_t((i * 7 + i / 251) & 0xFF);
        ASSERT_TRUE(host.addResource(pluginRef, kPNGI, id, "", std::move(data)));
    }

    std::ostringstream log;
    int garbage = 0;
};

TEST_F(Resources, RequestsWithoutTypeIdOrNameFailWithoutAskingTheHost) {
    host.setCallLogEnabled(true);
    // The four loads run while the list is built, after the call log was switched on. They are
    // bound by reference because Loaded owns its buffer and cannot be copied.
    for (const Loaded& r : {byId(0, 16500), byId(kPNGI, 0), byName(kPNGI, ""), byName(0, "logo")}) {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.bufferNull());
        EXPECT_EQ(r.size, 0u);
    }
    EXPECT_TRUE(host.callLog().empty());
    // A malformed request is refused silently, unlike a well-formed one for a missing resource,
    // which leaves a line in the log.
    EXPECT_EQ(log.str(), "");
}

TEST_F(Resources, ImagesByIdAndByNameComeWholeWithATrailingZero) {
    struct Case {
        Request request;
        const char* file;
    };
    for (const Case& c : {Case{{kPNGI, 9001, nullptr}, "pixel.png"}, Case{{kPNGI, 0, "logo"}, "logo.png"}}) {
        Loaded loaded = request(c.request);
        ASSERT_TRUE(loaded.ok) << c.file;
        std::vector<uint8_t> expected = fileBytes(c.file);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(loaded.bytes(), expected) << c.file;
        // Reading one past the size is valid only because the loader allocates an extra byte for
        // the zero.
        EXPECT_EQ(loaded.buffer[loaded.size], 0) << c.file;
    }
    EXPECT_EQ(log.str(), "");
}

TEST_F(Resources, TheProbeFindsTheSizeByRefusedPositions) {
    struct Case {
        int16_t id;
        size_t size;
        std::vector<int32_t> seeks;
        int32_t room;
    };
    // The probe seeks in steps of 4096 until a position is refused, then back to 0, and reads once
    // with room for one step more than the refused position. For 5000 bytes, 4096 is accepted and
    // 8192 refused, so the room is 8192 + 4096 = 12288. A seek to exactly the end is accepted, so
    // 4096 bytes take the same path; an empty resource is refused at 4096 and gets 8192.
    for (const Case& c : {Case{7000, 5000, {4096, 8192, 0}, 12288}, Case{7001, 4096, {4096, 8192, 0}, 12288},
                          Case{7002, 0, {4096, 0}, 8192}}) {
        addBlob(c.id, c.size);
        // Done after the blob is added, so that the seeks and reads recorded are those of this
        // load alone.
        host.clearObservations();
        Loaded r = byId(kPNGI, c.id);
        ASSERT_TRUE(r.ok) << c.size;
        EXPECT_EQ(host.observations().filterSeeks, c.seeks) << c.size;
        EXPECT_EQ(host.observations().filterReads, (std::vector<int32_t>{c.room})) << c.size;
        // The size reported is that of the data, not the larger room the read was given.
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.buffer[c.size], 0);
        EXPECT_EQ(host.openFilters(), 0u);
    }
}

TEST_F(Resources, AResourceBeyondTheProbeLimitComesBackWhole) {
    // 10 MiB and 10 bytes, 10485770 in all, so a load that stopped at the round figure would come
    // back short.
    constexpr size_t kSize = 10 * 1024 * 1024 + 10;
    addBlob(7100, kSize);
    Loaded r = byId(kPNGI, 7100);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.size, kSize);
    // Mismatches are counted and checked once, so a bad load gives one message instead of
    // millions. The formula in the loop has to stay the same as the one in addBlob.
    size_t wrong = 0;
    for (size_t i = 0; i < kSize; ++i)
        wrong += r.buffer[i] != uint8_t((i * 7 + i / 251) & 0xFF);
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(r.buffer[kSize], 0);
}

TEST_F(Resources, AnSvgKnownOnlyUnderTheFallbackTypeIsFound) {
    Loaded r = byId(kSVG, 2501);
    ASSERT_TRUE(r.ok);
    // Equal lengths show both that the text ends in a zero and that there is none inside it, so
    // the buffer can be used as a C string.
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(r.buffer.get())), r.size);
    EXPECT_EQ(r.bytes(), fileBytes("image.svg"));
    // The miss under the first type is not logged when the fallback type has the resource.
    EXPECT_EQ(log.str(), "");
}

TEST_F(Resources, MissingResourcesAreLoggedUnderSvgOrPngi) {
    struct Case {
        Request request;
        const char* line;
    };
    // The line holds the type, the id, a slash and the name, so a request by id ends in the bare
    // slash and one by name shows id 0. A type that is neither of the two is logged as PNGI, as
    // the third case shows.
    for (const Case& c : {Case{{kSVG, 2502, nullptr}, "Could not load resource data for SVG 2502/\n"},
                          Case{{kPNGI, 9999, nullptr}, "Could not load resource data for PNGI 9999/\n"},
                          Case{{0x41424344, 7, nullptr}, "Could not load resource data for PNGI 7/\n"},
                          Case{{kPNGI, 0, "nope"}, "Could not load resource data for PNGI 0/nope\n"}}) {
        Loaded loaded = request(c.request);
        EXPECT_FALSE(loaded.ok);
        EXPECT_TRUE(loaded.bufferNull());
        EXPECT_EQ(loaded.size, 0u);
        EXPECT_EQ(log.str(), c.line);
        log.str("");
    }
}

TEST_F(Resources, FailingPositionsOrReadsAreLoggedAndGiveNothing) {
    struct Case {
        int entry;
        const char* line;
    };
    // Entry 4 of the suite seeks and entry 2 reads. These lines name no type, unlike those for a
    // resource that could not be loaded.
    for (Case c :
         {Case{4, "Could not read resource data for 9001/\n"}, Case{2, "Error reading resource data for 9001/\n"}}) {
        host.failEntry("AI Data Filter Suite", 7, c.entry, kHostBadParameterErr);
        Loaded r = byId(kPNGI, 9001);
        host.clearFailures();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.bufferNull());
        EXPECT_EQ(r.size, 0u);
        EXPECT_EQ(log.str(), c.line);
        // The filter was open when the call failed, so the failing path has to close it too.
        EXPECT_EQ(host.openFilters(), 0u) << "entry " << c.entry;
        log.str("");
    }
}

// A resource the plug-in has that the host fails to give is named on the debugger output, one whole line; a failure
// other than "no such resource" is no reason to look under the fallback type, where the host might find it after all.
TEST_F(Resources, AResourceTheHostFailsToGiveIsNamedOnOneDebuggerLine) {
    const std::string error = " (error " + std::to_string(kHostBadParameterErr) + ")\n";
    struct Case {
        const char* name;
        Request request;
        int entry; // of the data filter suite, failed on its first call from now
        std::string line;
    };
    // Entry 14 opens a resource. In the SVG case just the first open fails: 2501 does exist under
    // the fallback type, so a second attempt there would succeed and make r.ok true. The last case
    // carries no error number, as a read that fails is reported as a resource not given whole.
    const Case cases[] = {
        {"an image not opened",
         {kPNGI, 9001, nullptr},
         14,
         "vkc: the host could not give the resource PNGI 9001/" + error},
        {"an SVG not opened, also under its fallback type",
         {kSVG, 2501, nullptr},
         14,
         "vkc: the host could not give the resource SVG 2501/" + error},
        {"an image by name not opened",
         {kPNGI, 0, "logo"},
         14,
         "vkc: the host could not give the resource PNGI 0/logo" + error},
        {"an image whose start cannot be sought",
         {kPNGI, 9001, nullptr},
         4,
         "vkc: the host could not give the resource PNGI 9001/" + error},
        {"an image not read",
         {kPNGI, 9001, nullptr},
         2,
         "vkc: the host could not give the resource PNGI 9001/ whole\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32sim::clearDebugOutput();
        // Of the seeks, the probe's past the end comes first: the one back to the start is failed.
        host.failEntry("AI Data Filter Suite", 7, c.entry, kHostBadParameterErr, c.entry == 4 ? 2 : 1);
        Loaded r = request(c.request);
        // Shows that the planned failure was really reached; with a wrong entry or call count the
        // load would meet no fault at all. It has to be asked before clearFailures.
        EXPECT_TRUE(host.failuresNeverMet().empty());
        host.clearFailures();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.bufferNull());
        // Comparing with a vector of one element checks the text and also that nothing else was
        // written.
        EXPECT_EQ(win32sim::debugOutput(), std::vector<std::string>{c.line});
        EXPECT_EQ(host.openFilters(), 0u);
        log.str("");
    }
    // A resource the plug-in does not have is no failure of the host's.
    win32sim::clearDebugOutput();
    EXPECT_FALSE(byId(kSVG, 2502).ok);
    EXPECT_TRUE(win32sim::debugOutput().empty());
}

TEST_F(Resources, WithoutTheDataFilterSuiteNothingOpens) {
    host.refuseSuite("AI Data Filter Suite", 7);
    Loaded r = byId(kPNGI, 9001);
    host.clearFailures();
    EXPECT_FALSE(r.ok);
    // The same line as for a resource that does not exist: the log does not tell the two apart.
    EXPECT_EQ(log.str(), "Could not load resource data for PNGI 9001/\n");
}

// Uses the plain fixture because Resources registers a StartupLog stream in SetUp, and these
// checks start without one.
class Streams : public FacadeFixture {};

TEST_F(Streams, TheFirstStreamOfANameStaysAndWithoutOneNothingIsWritten) {
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(plugin->debugStream("StartupLog"), nullptr);
    EXPECT_FALSE(plugin->resourceDataById(kPNGI, 9999, buffer, size)) << "no stream: the same result, no output";

    // The plug-in writes to its streams until it is gone, after this body.
    static std::ostringstream first, second;
    plugin->registerDebugStream("StartupLog", &first);
    plugin->registerDebugStream("StartupLog", &second);
    EXPECT_EQ(plugin->debugStream("StartupLog"), &first);
    // Stream names are matched by case.
    EXPECT_EQ(plugin->debugStream("startuplog"), nullptr);
    // log writes to the stream registered as StartupLog, here the first one; the second
    // registration changed nothing.
    plugin->log("line\n");
    EXPECT_EQ(first.str(), "line\n");
    EXPECT_EQ(second.str(), "");
}

} // namespace
} // namespace facadetest
