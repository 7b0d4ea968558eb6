// Entities a file declares in its DOCTYPE: expanded where they are used, as editors rely on (a namespace or a style
// given once as an entity), never read from outside, and a file whose entities would expand without end refused.
#include <iconv.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HostArtModel.h"
#include "HostArtTestSupport.h"
#include "HostDocumentModel.h"
#include "HostSvg.h"
#include "HostTestSupport.h"

namespace hs = hostsim;

namespace {

// The ids of the document's art as the model holds them, unescaped.
std::vector<std::string> artIds(const hs::Host& host, HostDocumentRef doc) {
    // The order is part of the result, since the tests compare the whole vector: layers as the
    // host lists them, and each art before its children. A group "layer" holding a path "inner"
    // gives {"layer", "inner"}. Repeated ids stay in, and art without an id adds nothing.
    std::vector<std::string> ids;
    // The walk calls itself by name, which a lambda held in auto cannot do, so it is kept in a
    // std::function and captures that variable by reference.
    std::function<void(HostArtHandle)> walk = [&](HostArtHandle art) {
        const hs::ArtInfo info = hs::artInfo(host, art);
        for (const auto& [name, value] : info.attributes)
            if (name == "id")
                ids.push_back(value);
        for (HostArtHandle child : info.children)
            walk(child);
    };
    // The layer's own group is walked too, so a layer with an id counts. Paths standing loose in
    // the root are expected to add just their own ids, so the layer that holds them must have no
    // id attribute.
    for (HostLayerHandle layer : hs::layers(host, doc))
        walk(hs::layerGroupArt(host, layer));
    return ids;
}

// Builds a document whose internal DTD subset holds the declarations. The encoding is written into
// the XML declaration as a name and nothing is converted: a caller who names another encoding must
// bring the bytes into it, with encoded() or by writing them out.
std::string withEntities(const std::string& declarations, const std::string& root,
                         const std::string& encoding = "utf-8") {
    return "<?xml version=\"1.0\" encoding=\"" + encoding +
           "\"?>\n"
           "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" [\n" +
           declarations + "\n]>\n" + root;
}

// Each case is opened, saved and searched. A reference is expanded where it is used and not where
// it is declared: in "nested", a holds fill:&b;;stroke:&b;, where one semicolon ends the reference
// and the next separates the properties, and the first b wins, so the style reads
// fill:red;stroke:red.
TEST(HostSvgEntities, DeclaredEntitiesAreExpandedWhereverTheFileUsesThem) {
    // These declarations go before those of each case. The root's namespaces are references to the
    // first two, so even a case without declarations of its own cannot open as SVG unless they are
    // expanded. The comment, ELEMENT and ATTLIST make the reader pass over markup that declares no
    // entity.
    const std::string adobe = "<!ENTITY ns_svg \"http://www.w3.org/2000/svg\">\n"
                              "<!ENTITY ns_xlink \"http://www.w3.org/1999/xlink\">\n"
                              "<!-- a comment of the subset --><!ELEMENT svg ANY>\n"
                              "<!ATTLIST svg xml:space (default|preserve) 'default'>\n";
    // Character references in a value are resolved when it is declared, entity references when it
    // is used. The value of q thus becomes "a" &#60;b> 'c' first, and the second step turns &#60;
    // into a plain < that is data and opens no tag. In the same way &#37;inner; becomes %inner;
    // and is expanded once %outer; is used.
    struct Case {
        const char* name;
        std::string declarations;
        std::string body; // inside <svg xmlns="&ns_svg;" xmlns:xlink="&ns_xlink;">
        // Pieces the saved file must hold, in no set order. An empty list checks nothing.
        std::vector<std::string> written;
        // The complete result of artIds. An empty list is a demand too: no art may have an id.
        std::vector<std::string> ids;
    } const cases[] = {
        {"namespaces",
         "",
         "<path id=\"p\" d=\"M0 0 L5 5\"/>",
         {"xmlns=\"http://www.w3.org/2000/svg\"", "xmlns:xlink=\"http://www.w3.org/1999/xlink\""},
         {"p"}},
        {"a style",
         "<!ENTITY st0 \"fill:#FF0000;stroke:#000000;\">",
         "<path style=\"&st0;\" d=\"M0 0 L5 5\"/>",
         {"style=\"fill:#FF0000;stroke:#000000;\""},
         {}},
        {"nested, the first declaration binding",
         "<!ENTITY a 'fill:&b;;stroke:&b;'><!ENTITY b \"red\"><!ENTITY b \"blue\">",
         "<path style=\"&a;\" d=\"M0 0 L5 5\"/>",
         {"style=\"fill:red;stroke:red\""},
         {}},
        {"character data",
         "<!ENTITY who \"Flag &amp; arms\">",
         "<title>&who;</title>",
         {"<title>Flag &amp; arms</title>"},
         {}},
        {"quotes and markup of the value are data in an attribute",
         "<!ENTITY q \"&#34;a&#34; &#38;#60;b&#62; 'c'\">",
         "<path id=\"&q;\" d=\"M0 0 L5 5\"/>",
         {},
         {"\"a\" <b> 'c'"}},
        {"declared through a parameter entity of the subset",
         "<!ENTITY % p \"<!ENTITY q 'PARAM'>\"> %p;",
         "<title>&q;</title>",
         {"<title>PARAM</title>"},
         {}},
        {"declared through parameter entities in turn",
         "<!ENTITY % inner \"<!ENTITY r 'deep'>\"><!ENTITY % outer \"&#37;inner;\"> %outer;",
         "<title>&r;</title>",
         {"<title>deep</title>"},
         {}},
        {"markup of the value is markup in content",
         "<!ENTITY shape \"<path id='inner' d='M0 0 L1 1'/>\">",
         "<g id=\"layer\">&shape;</g>",
         {},
         {"layer", "inner"}},
        {"predefined entities and character references stay the parser's",
         "",
         "<path id=\"&lt;&#65;&amp;\" d=\"M0 0 L5 5\"/>",
         {},
         {"<A&"}},
    };
    // Each case has a host of its own, so no document of an earlier case can show up in the ids or
    // the saved text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hs::Host host;
        hs::SvgReport report;
        HostDocumentRef doc =
            hs::readSvg(host,
                        withEntities(adobe + c.declarations,
                                     "<svg xmlns=\"&ns_svg;\" xmlns:xlink=\"&ns_xlink;\" width=\"10\" height=\"10\">" +
                                         c.body + "</svg>"),
                        &report);
        // ASSERT leaves the whole test, not just this case: without a document there is nothing to
        // save or walk.
        ASSERT_NE(doc, nullptr) << report.error;
        // The message is built only when the expectation fails, that is when there is a warning,
        // so front() is not called on an empty list.
        EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
        const std::string written = hs::writeSvg(host, doc);
        for (const std::string& part : c.written)
            EXPECT_NE(written.find(part), std::string::npos) << part << " in\n" << written;
        EXPECT_EQ(artIds(host, doc), c.ids);
        // A namespace reference left unexpanded would be saved with its ampersand escaped, as
        // &amp;ns_svg;. The search includes ns_ because a plain &amp; is right in some cases, such
        // as the title "Flag &amp; arms".
        EXPECT_EQ(written.find("&amp;ns_"), std::string::npos) << written;
    }
}

// The UTF-8 text in code units of `width` bytes, with or without a byte order mark.
std::string encoded(const std::string& utf8, size_t width, bool bigEndian, bool mark) {
    std::vector<uint32_t> units;
    // The mark is a unit like the others and so takes the byte order of the text: FF FE for UTF-16
    // little-endian, FE FF for big-endian, 00 00 FE FF for UTF-32 big-endian.
    if (mark)
        units.push_back(0xFEFF);
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For é, C3 A9, the lead gives 3, and 3 << 6 | 0x29 is 0xE9.
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // UTF-16 needs two units above U+FFFF. U+1F600 less 0x10000 is 0xF600: the upper ten bits,
        // 0x3D, give 0xD83D and the lower ten, 0x200, give 0xDE00. With a width of 4 the code
        // point itself is the unit.
        if (width == 2 && cp >= 0x10000) {
            units.push_back(0xD800 + ((cp - 0x10000) >> 10));
            units.push_back(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units.push_back(cp);
        }
    }
    std::string out;
    // Byte k is taken from the top of the unit for big-endian and from the bottom for
    // little-endian. The shift binds tighter than the &, so the mask applies to the shifted unit.
    for (uint32_t unit : units)
        for (size_t k = 0; k < width; ++k)
            out += char(unit >> (8 * (bigEndian ? width - 1 - k : k)) & 0xFF);
    return out;
}

// One drawing in several encodings must save to the same text. In UTF-16 and UTF-32 each character
// of the markup is spread over two or four bytes, so the declarations and references can be found
// only in decoded text.
TEST(HostSvgEntities, EntitiesAreExpandedWhateverTheFileIsEncodedIn) {
    // Varies the declared name alone; the bytes stay UTF-8 until encoded() converts them. The
    // Latin-1 case is written out separately because its é is the single byte E9 and its emoji,
    // which Latin-1 lacks, has to be a character reference inside the entity's value.
    const auto utf8 = [](const std::string& encoding) {
        return withEntities("<!ENTITY ns_svg \"http://www.w3.org/2000/svg\">"
                            "<!ENTITY st0 \"fill:#FF0000\"><!ENTITY who \"caf\u00e9 \U0001F600\">",
                            "<svg xmlns=\"&ns_svg;\" width=\"10\" height=\"10\"><title>&who;</title>"
                            "<path id=\"p\" style=\"&st0;\" d=\"M0 0 L5 5\"/></svg>",
                            encoding);
    };
    // The text holds the finished bytes of the file, zero bytes included, so it has to be a
    // std::string and not a C string.
    struct Case {
        const char* name;
        std::string text;
    } const cases[] = {
        {"UTF-8", utf8("utf-8")},
        {"UTF-16, little-endian with a mark", encoded(utf8("UTF-16"), 2, false, true)},
        {"UTF-16, big-endian with a mark", encoded(utf8("utf-16"), 2, true, true)},
        {"UTF-16, little-endian without a mark", encoded(utf8("UTF-16LE"), 2, false, false)},
        {"UTF-32, big-endian with a mark", encoded(utf8("UTF-32"), 4, true, true)},
        {"Latin-1 as declared, the emoji by reference",
         withEntities("<!ENTITY ns_svg \"http://www.w3.org/2000/svg\">"
                      "<!ENTITY st0 \"fill:#FF0000\"><!ENTITY who \"caf\xE9 &#x1F600;\">",
                      "<svg xmlns=\"&ns_svg;\" width=\"10\" height=\"10\"><title>&who;</title>"
                      "<path id=\"p\" style=\"&st0;\" d=\"M0 0 L5 5\"/></svg>",
                      "ISO-8859-1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hs::Host host;
        hs::SvgReport report;
        HostDocumentRef doc = hs::readSvg(host, c.text, &report);
        ASSERT_NE(doc, nullptr) << report.error;
        EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
        const std::string written = hs::writeSvg(host, doc);
        // The same pieces are asked of each encoding, in UTF-8, because that is what a save writes
        // whatever the file came in.
        for (const char* part :
             {"xmlns=\"http://www.w3.org/2000/svg\"", "style=\"fill:#FF0000\"", "<title>caf\u00e9 \U0001F600</title>"})
            EXPECT_NE(written.find(part), std::string::npos) << part << " in\n" << written;
        // This drawing has no ampersand of its own, so any escaped one is a reference that was not
        // expanded.
        EXPECT_EQ(written.find("&amp;"), std::string::npos) << written;
        EXPECT_EQ(artIds(host, doc), std::vector<std::string>{"p"});
    }
}

// The entity names a local file. Using it anywhere refuses the drawing, while declaring it without
// using it does no harm, so the refusal belongs to the reference and not to the declaration.
TEST(HostSvgEntities, AReferenceToAnExternalEntityRefusesTheFileWithoutReadingIt) {
    // Body is the content of the root, and error is compared in full, so the entity's name in the
    // message is checked as well.
    struct Case {
        const char* name;
        std::string body;
        std::string error; // empty: the file opens
    } const cases[] = {
        {"in character data", "<title>&secret;</title>",
         "the external entity &secret; is not read; the file is refused"},
        {"in an attribute", "<path id=\"&secret;\" d=\"M0 0 L1 1\"/>",
         "the external entity &secret; is not read; the file is refused"},
        {"declared and never used", "<path id=\"p\" d=\"M0 0 L1 1\"/>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hs::Host host;
        hs::SvgReport report;
        HostDocumentRef doc =
            hs::readSvg(host,
                        withEntities("<!ENTITY secret SYSTEM \"file:///etc/passwd\">",
                                     "<svg xmlns=\"http://www.w3.org/2000/svg\">" + c.body + "</svg>"),
                        &report);
        EXPECT_EQ(report.error, c.error);
        // A document comes back exactly when no error is expected: a refusal must not leave a
        // half-read document behind.
        EXPECT_EQ(doc == nullptr, !c.error.empty());
        EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
        // Lines of a Unix password file begin with a user's name and a colon, root: among them, so
        // its content would show in the saved text.
        if (doc) {
            EXPECT_EQ(hs::writeSvg(host, doc).find("root:"), std::string::npos);
        }
    }
}

// Each case is refused with a message naming its limit: the size of the expansion, a loop, or the
// depth of nesting. The inputs are a few kilobytes long, so the limits must act during expansion
// and not on its finished result.
TEST(HostSvgEntities, EntitiesThatWouldExpandWithoutEndRefuseTheFile) {
    // Ten levels of ten: a gigabyte from a few lines.
    std::string laughs = "<!ENTITY lol0 \"lollollollollollollollollollol\">";
    // Each level names the one below ten times, so lol9 stands for 10^9 copies of lol0 while the
    // declarations hold just ninety references.
    for (int level = 1; level < 10; ++level) {
        laughs += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            laughs += "&lol" + std::to_string(level - 1) + ";";
        laughs += "\">";
    }
    // Entities of nothing still cost work: nine levels of ten references, each to the next, end in nothing.
    std::string empty = "<!ENTITY e0 \"\">";
    // e8 comes to 10^8 uses of e0 and not one byte of text. The expected error is still the one
    // about 16 MiB, so the reader has to count more than the text that comes out.
    for (int level = 1; level < 9; ++level) {
        empty += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            empty += "&e" + std::to_string(level - 1) + ";";
        empty += "\">";
    }
    // Parameter entities of the subset expand between declarations, each into references to the next.
    std::string parameters = "<!ENTITY % p0 \"<!-- lollollollollollollollollollol -->\">";
    // Inside a declaration of the internal subset a parameter entity may not be referenced
    // directly, so the percent sign is written as &#37;. It becomes % when the value is read, and
    // p1 then holds ten references to p0.
    for (int level = 1; level < 10; ++level) {
        parameters += "<!ENTITY % p" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            parameters += "&#37;p" + std::to_string(level - 1) + ";";
        parameters += "\">";
    }
    // This one use starts the expansion while the subset is read. The body of that case refers to
    // no entity, so the refusal comes from the declarations alone.
    parameters += "%p9;";
    std::string chain;
    // c0 refers to c1 and so on up to c100, one reference each. The result is three letters long,
    // so the size limit does not apply and only the depth of 64 can stop it.
    for (int level = 0; level < 100; ++level)
        chain += "<!ENTITY c" + std::to_string(level) + " \"&c" + std::to_string(level + 1) + ";\">";
    // The last link is plain text: the chain is neither a loop nor ends in an undeclared name.
    chain += "<!ENTITY c100 \"end\">";
    // Declarations go into the DOCTYPE, use into the root. No error is empty, as every case is
    // refused.
    struct Case {
        const char* name;
        std::string declarations;
        std::string use;
        std::string error;
    } const cases[] = {
        {"in content", laughs, "<title>&lol9;</title>", "the entity &lol9; expands past 16 MiB; the file is refused"},
        {"in an attribute", laughs, "<path id=\"&lol9;\" d=\"M0 0 L1 1\"/>",
         "the entity &lol9; expands past 16 MiB; the file is refused"},
        {"to nothing", empty, "<path id=\"x&e8;\" d=\"M0 0 L1 1\"/>",
         "the entity &e8; expands past 16 MiB; the file is refused"},
        {"parameter entities in the subset", parameters, "<title>x</title>",
         "the parameter entities expand past 16 MiB; the file is refused"},
        {"a reference to itself", "<!ENTITY a \"x&b;\"><!ENTITY b \"y&a;\">", "<title>&a;</title>",
         "the entity &a; refers to itself"},
        {"a long chain", chain, "<title>&c0;</title>",
         "the entity &c0; nests entities deeper than 64 levels; the file is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hs::Host host;
        hs::SvgReport report;
        EXPECT_EQ(
            hs::readSvg(host,
                        withEntities(c.declarations, "<svg xmlns=\"http://www.w3.org/2000/svg\">" + c.use + "</svg>"),
                        &report),
            nullptr);
        // The message names the entity the document uses and not the one where the limit was met:
        // c0 for the chain, and a for the loop of a and b.
        EXPECT_EQ(report.error, c.error);
    }
}

} // namespace

// A file is read in the encoding it declares, whichever the C library knows, and saved as UTF-8 that reads back the
// same; what is no character of it is read as U+FFFD with a warning; what cannot be read is refused in one line.
// The bytes of UTF-8 text in another encoding, as iconv writes them.
std::string inEncoding(const std::string& utf8, const char* encoding) {
    // The result is empty when iconv does not know the encoding; the test that uses it checks for
    // that before reading.
    const iconv_t converter = iconv_open(encoding, "UTF-8");
    // iconv_open reports failure with the value -1 cast to its handle type, not with a null
    // pointer.
    if (converter == iconv_t(-1))
        return {};
    // Room for the longest result: a character takes at least one byte in UTF-8 and at most four
    // in the encodings asked for here, with sixteen bytes to spare.
    std::string out(4 * utf8.size() + 16, '\0');
    // iconv wants a pointer to non-const input, but it moves the pointer and leaves the bytes as
    // they are.
    char* in = const_cast<char*>(utf8.data());
    size_t left = utf8.size();
    char* to = out.data();
    size_t room = out.size();
    // Advances both pointers and counts both sizes down. It stops at the first character the
    // encoding lacks, and the bytes written before it are what is returned: é is not in US-ASCII,
    // so that document ends after "caf", with its XML declaration whole.
    iconv(converter, &in, &left, &to, &room);
    iconv_close(converter);
    // By now room is what was left unused, so the difference is the number of bytes written.
    out.resize(out.size() - room);
    return out;
}

// A file reads alike under every name iconv gives its encoding; a name the bytes contradict, a name nobody knows and
// a byte order mark the declaration contradicts are refused, each naming its true cause and quoting the name cut short.
TEST(HostSvgEntities, EveryNameOfAnEncodingReadsAlikeAndEachRefusalNamesItsCause) {
    // An empty name leaves out the whole XML declaration, so that a case can put one without an
    // encoding in front.
    const auto document = [](const std::string& encoding) {
        return (encoding.empty() ? std::string() : "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>") +
               "<svg xmlns=\"http://www.w3.org/2000/svg\"><title>caf\u00e9</title></svg>";
    };
    const std::string longName(10000, 'x');
    // What and error are built from the name under test, hence std::string and not const char*.
    struct Case {
        std::string what;
        std::string text;
        std::string error; // empty: the file opens, its title read as written
    };
    std::vector<Case> cases;
    // The mark settles the byte order, so names that give none must be accepted, and so must UCS-2
    // for little-endian text.
    for (const char* name : {"UTF-16", "UTF16", "UNICODE", "csUnicode", "UCS-2"})
        cases.push_back({std::string("UTF-16, little-endian with a mark, as ") + name,
                         encoded(document(name), 2, false, true), ""});
    // The same names without a byte order hold for big-endian text too, and UTF-16BE agrees with
    // the mark.
    for (const char* name : {"UTF-16", "UTF16", "UNICODE", "csUnicode", "UTF-16BE"})
        cases.push_back(
            {std::string("UTF-16, big-endian with a mark, as ") + name, encoded(document(name), 2, true, true), ""});
    // WCHAR_T is iconv's name for the platform's own wide character, which this case takes to be
    // four bytes, little-endian.
    for (const char* name : {"UTF-32", "UTF32", "WCHAR_T", "UCS-4LE"})
        cases.push_back({std::string("UTF-32, little-endian with a mark, as ") + name,
                         encoded(document(name), 4, false, true), ""});
    // Here the name and the mark disagree on byte order. UCS-2 is accepted above for little-endian
    // text and refused here, so it counts as a little-endian name.
    for (const char* name : {"UTF-16LE", "UCS-2", "UCS-2LE"})
        cases.push_back(
            {std::string("UTF-16, big-endian, declared as ") + name, encoded(document(name), 2, true, true),
             std::string("the file is written in UTF-16 big-endian but declares the encoding \"") + name + "\""});
    // The declaration can be read as plain bytes, which already proves the name false: in UTF-16,
    // UTF-32 or EBCDIC these bytes would not spell it.
    for (const char* name : {"UTF-16", "UTF16", "UCS2", "UNICODE", "csUnicode", "UTF32", "WCHAR_T", "IBM037"})
        cases.push_back({std::string("bytes declared as ") + name, document(name),
                         std::string("the file declares the encoding \"") + name + "\" but is not written in it"});
    cases.push_back({"UTF-16 declared as an encoding of bytes", encoded(document("ISO-8859-1"), 2, false, true),
                     "the file is written in UTF-16 but declares the encoding \"ISO-8859-1\""});
    cases.push_back({"EBCDIC declared as one", inEncoding(document("IBM037"), "IBM037"), ""});
    cases.push_back({"EBCDIC declared as another of its code pages", inEncoding(document("IBM500"), "IBM500"), ""});
    // The first bytes show that the text is EBCDIC but not in which of its code pages, so without
    // a declared name it cannot be decoded.
    cases.push_back({"EBCDIC declaring nothing", inEncoding("<?xml version=\"1.0\"?>" + document(""), "IBM037"),
                     "the file is written in EBCDIC but declares no encoding"});
    cases.push_back({"EBCDIC declared as an encoding of ASCII", inEncoding(document("ISO-8859-1"), "IBM037"),
                     "the file is written in EBCDIC but declares the encoding \"ISO-8859-1\""});
    cases.push_back({"a UTF-8 byte order mark, UTF-8 declared", "\xEF\xBB\xBF" + document("utf8"), ""});
    // The bytes after the mark really are in the declared encoding, and the file is refused all
    // the same, because the mark says UTF-8.
    for (const char* name : {"ISO-8859-1", "Shift_JIS", "US-ASCII"})
        cases.push_back(
            {std::string("a UTF-8 byte order mark before ") + name, "\xEF\xBB\xBF" + inEncoding(document(name), name),
             std::string("the file is written in UTF-8 (by its byte order mark) but declares the encoding \"") + name +
                 "\""});
    // The message quotes the first 40 bytes of the name and gives its full length, so that it
    // stays one short line.
    cases.push_back({"a name nobody knows, 10,000 bytes long", document(longName),
                     "the file declares the encoding \"" + longName.substr(0, 40) +
                         "...\" (10000 bytes), which hostsim cannot read"});
    // In iconv a suffix such as //IGNORE is an option that changes how it converts. A file must
    // not be able to set it, so the name is refused as none.
    cases.push_back({"a name of iconv's options", document("UTF-8//IGNORE"),
                     "the file declares the encoding \"UTF-8//IGNORE\", which is no encoding name"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty text means that this system's iconv lacks the encoding. Stopping here keeps
        // that apart from a fault of the reader.
        ASSERT_FALSE(c.text.empty());
        hs::Host host;
        hs::SvgReport report;
        HostDocumentRef doc = hs::readSvg(host, c.text, &report);
        // Compared before the document is looked at: a file refused against expectation fails
        // here, and one refused as expected has nothing more to check.
        EXPECT_EQ(report.error, c.error);
        if (!doc)
            continue;
        EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
        const std::string written = hs::writeSvg(host, doc);
        EXPECT_NE(written.find("<title>caf\u00e9</title>"), std::string::npos) << written;
    }
}

// Opens bytes in a declared encoding, saves, and opens the result again. Bad bytes are warned of
// once, on the first reading; in the saved file they are ordinary U+FFFD characters and raise no
// warning.
TEST(HostSvgEntities, AFileIsReadInTheEncodingItDeclaresOrRefusedNamingIt) {
    // The title goes in byte for byte, so each case must supply it in the encoding it names.
    const auto declared = [](const std::string& encoding, const std::string& title) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding +
               "\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><title>" + title +
               "</title><path id=\"p\" d=\"M0 0 L5 5\"/></svg>";
    };
    // There is no XML declaration here, so the byte order mark alone tells the encoding.
    const std::string utf16 = "<svg xmlns=\"http://www.w3.org/2000/svg\"><title>a</title></svg>";
    std::string loneSurrogate = encoded(utf16, 2, false, true);
    // The title's letter is the first "a" in the text, so the search finds it and nothing earlier.
    // It is replaced by the bytes 00 D8, the unit 0xD800 without its second half. The explicit
    // lengths are needed because a zero byte would end a C string.
    loneSurrogate.replace(loneSurrogate.find(std::string("a\0", 2)), 2, std::string("\x00\xD8", 2));
    // Offsets in the warnings count bytes of the file as it came, mark included. For the lone
    // surrogate 47 characters and the mark come first, 48 units of two bytes, hence 96. For
    // US-ASCII the declaration takes 42 bytes, the tags 47 and "caf" 3, hence 92.
    struct Case {
        const char* name;
        std::string text;
        std::string title;   // as saved
        std::string warning; // the reading's, if any
        std::string error;   // empty: the file opens
    } const cases[] = {
        {"windows-1252", declared("windows-1252", "caf\xE9 \x96 \x80"), "caf\u00e9 \u2013 \u20ac", "", ""},
        {"ISO-8859-15", declared("ISO-8859-15", "\xA4 \xBD"), "\u20ac \u0153", "", ""},
        {"ISO-8859-1", declared("iso-8859-1", "caf\xE9 \xA4"), "caf\u00e9 \u00a4", "", ""},
        {"Shift_JIS", declared("Shift_JIS", "\x93\xFA\x96\x7B"), "\u65e5\u672c", "", ""},
        {"UTF-8 by another name", declared("utf8", "caf\u00e9"), "caf\u00e9", "", ""},
        {"US-ASCII with 8-bit bytes", declared("US-ASCII", "caf\xE9 \x96"), "caf\ufffd \ufffd",
         "the byte 0xE9 at offset 92, no character in \"US-ASCII\", and 1 more, are each read as U+FFFD", ""},
        {"windows-1252 with a byte it leaves undefined", declared("windows-1252", "a\x81"), "a\ufffd",
         "the byte 0x81 at offset 94, no character in \"windows-1252\", is read as U+FFFD", ""},
        {"UTF-16 with a lone surrogate", loneSurrogate, "\ufffd",
         "the UTF-16 unit 0xD800 at offset 96, a lone surrogate, is read as U+FFFD", ""},
        {"an encoding nobody knows", declared("x-nothing", "a"), "", "",
         "the file declares the encoding \"x-nothing\", which hostsim cannot read"},
        {"UTF-16 without a byte order mark, white space first", encoded("\n" + utf16, 2, false, false), "", "",
         "the file holds zero bytes at its start: UTF-16 and UTF-32 must start with a byte order mark (or \"<\"), "
         "and a file of bytes holds none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hs::Host host;
        hs::SvgReport report;
        HostDocumentRef doc = hs::readSvg(host, c.text, &report);
        EXPECT_EQ(report.error, c.error);
        if (!doc) {
            continue;
        }
        // The whole list is compared: two bad bytes in one file make one warning, which names the
        // first and counts the rest.
        EXPECT_EQ(report.warnings,
                  c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
        const std::string written = hs::writeSvg(host, doc);
        // rfind from position 0 can match only at the start. The saved declaration names no
        // encoding, which in XML means UTF-8.
        EXPECT_EQ(written.rfind("<?xml version=\"1.0\"?>", 0), 0u) << written;
        EXPECT_NE(written.find("<title>" + c.title + "</title>"), std::string::npos) << written;
        // A report of its own, so that warnings from the first reading cannot be taken for those
        // of the second.
        hs::SvgReport again;
        HostDocumentRef reread = hs::readSvg(host, written, &again);
        ASSERT_NE(reread, nullptr) << again.error;
        EXPECT_TRUE(again.warnings.empty()) << again.warnings.front();
        EXPECT_EQ(hs::writeSvg(host, reread), written);
    }
}
