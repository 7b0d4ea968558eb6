// The host under a user's locale: with the process's C and C++ locales set to a decimal comma (de_DE) or a Turkish
// one (tr_TR), as a plug-in may set them, numbers in SVG files, in the host's preferences file and on hostsim's
// command line are written and read as in C, so that what the host writes reads back the same anywhere.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "../../standins/host/hostsim/HostsimParse.h"
#include "../support/TempFolder.h"
#include "../support/TestLocales.h"
#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostSessionSteps.h"
#include "HostSvg.h"
#include "HostTestSupport.h"

namespace hs = hostsim;

namespace {

const char* const kLocales[] = {"de_DE.UTF-8", "tr_TR.UTF-8"};

const std::string kDrawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:hostsim=\"urn:hostsim\"><g id=\"L\">"
                             "<rect id=\"r\" x=\"0.5\" y=\"1.5\" width=\"10.25\" height=\"4\"><hostsim:metadata>"
                             "<hostsim:entry key=\"K\" type=\"3\" value=\"0.5\"/></hostsim:metadata></rect>"
                             "<path id=\"p\" d=\"M0.5 0.25 L2.75 3\"/></g></svg>";

} // namespace

TEST(HostLocale, NumbersAreWrittenAndReadAsInCUnderEveryLocale) {
    for (const char* name : kLocales) {
        SCOPED_TRACE(name);
        vkctest::ProcessLocale locale(name);
        ASSERT_TRUE(locale.set());
        if (std::string(name).starts_with("de")) {
            ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << "the locale did not take";
        }

        // The SVG round trip: a real dictionary entry and a moved rectangle.
        hs::Host host;
        host.addInProcessPlugin("Locale");
        hs::SvgReport report;
        HostDocumentRef doc = hs::readSvg(host, kDrawing, &report);
        ASSERT_NE(doc, nullptr) << report.error;
        EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
        const std::vector<std::string> records{"r: dictionary real 0.5, tag none", "p: dictionary none, tag none"};
        EXPECT_EQ(hs::artRecords(host, "K"), records);
        HostArtHandle r = hosttest::findArt(host, doc, "r");
        ASSERT_NE(r, nullptr);
        std::vector<HostPathSegment> moved = hs::artInfo(host, r).segments;
        for (HostPathSegment& s : moved) {
            s.p.h += 1.25f;
            s.in = s.out = s.p;
        }
        ASSERT_TRUE(hs::setPathSegments(host, r, moved, true));
        const std::string written = hs::writeSvg(host, doc);
        EXPECT_NE(written.find(R"(<rect id="r" x="1.75" y="1.5" width="10.25" height="4">)"), std::string::npos)
            << written;
        EXPECT_NE(written.find(R"(type="3" value="0.5")"), std::string::npos) << written;
        EXPECT_NE(written.find(R"(d="M0.5 0.25 L2.75 3")"), std::string::npos) << written;
        HostDocumentRef again = hs::readSvg(host, written, &report);
        ASSERT_NE(again, nullptr) << report.error;
        EXPECT_EQ(hs::artRecords(host, "K"), records);
        EXPECT_EQ(hs::writeSvg(host, again), written);

        // The host's preferences file.
        vkctest::TempFolder folder;
        const std::string prefs = folder.path("host-prefs");
        host.setRealPreference("Orthix", "angle", 22.5);
        host.setRealPreference("Orthix", "tiny", -1.0e-7);
        host.setIntegerPreference("Orthix", "count", 1234567);
        std::string error;
        ASSERT_TRUE(host.savePreferences(prefs, &error)) << error;
        std::stringstream file;
        file << std::ifstream(prefs).rdbuf();
        EXPECT_NE(file.str().find("\t22.5\n"), std::string::npos) << file.str();
        EXPECT_NE(file.str().find("\t1234567\n"), std::string::npos) << file.str();
        host.clearPreferences();
        ASSERT_TRUE(host.loadPreferences(prefs, &error)) << error;
        double angle = 0.0, tiny = 0.0;
        int32_t count = 0;
        EXPECT_TRUE(host.realPreference("Orthix", "angle", &angle));
        EXPECT_EQ(angle, 22.5);
        EXPECT_TRUE(host.realPreference("Orthix", "tiny", &tiny));
        EXPECT_EQ(tiny, -1.0e-7);
        EXPECT_TRUE(host.integerPreference("Orthix", "count", &count));
        EXPECT_EQ(count, 1234567);

        // hostsim's numbers on the command line (--constrain-angle, --wait, --drag).
        struct Case {
            const char* text;
            bool read;
            double value;
        } const cases[] = {
            {"22.5", true, 22.5}, {"-0.75", true, -0.75}, {"+2.5e1", true, 25.0},
            {"22,5", false, 0.0}, {"1.5x", false, 0.0},   {"inf", false, 0.0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            double value = 0.0;
            EXPECT_EQ(hs::cli::parseReal(c.text, &value), c.read);
            if (c.read) {
                EXPECT_EQ(value, c.value);
            }
        }
    }
}
