/*
 * Checks the XML reader and writer behind the settings file: the exact format WriteXml produces,
 * the round trip through ParseXml, acceptance of hand-written files, and the KamdexError messages
 * the reader raises, including on very deep nesting.
 */
#include "base/error.h"
#include "image/xml.h"

#include <gtest/gtest.h>

namespace kamdex {
namespace {

TEST(Xml, WritesDeclarationIndentedChildrenAndSelfClosingElements)
{
    TXmlElement root{"QARN24"};
    TXmlElement config{"Konfiguration"};
    config.SetAttribute("Softwareversion", "1.0");
    config.SetAttribute("MaxI/O's", "Tom's <press> & co");
    TXmlElement inner{"Inner"};
    inner.text = "a<b";
    TXmlElement nested{"Nested"};
    nested.children.push_back(inner);
    root.children = {config, nested};

    // Children are indented three blanks per level and lines end in CRLF. In attribute values
    // apostrophe, <, > and & become entities, and attribute names are written unchanged. Element
    // text goes into CDATA, and an element with neither text nor children closes itself.
    EXPECT_EQ(WriteXml(root, "ISO-8859-1"),
              "<?xml version='1.0' encoding='ISO-8859-1' ?>\r\n"
              "<QARN24>\r\n"
              "   <Konfiguration Softwareversion='1.0' MaxI/O's='Tom&apos;s &lt;press&gt; &amp; co'/>\r\n"
              "   <Nested>\r\n"
              "      <Inner><![CDATA[a<b]]></Inner>\r\n"
              "   </Nested>\r\n"
              "</QARN24>\r\n");
}

TEST(Xml, EverythingWrittenReadsBack)
{
    TXmlElement root{"ZELVO3light"};
    TXmlElement lang{"Deutsch"};
    lang.SetAttribute("Comment", "Zeile 1\r\nZeile 2 mit ' und \" und &amp;");
    lang.SetAttribute("Ausgang_1", "Presse <links>");
    TXmlElement config{"Konfiguration"};
    config.SetAttribute("ZeitbasisTZK(µs)", "1 ms");
    root.children = {config, lang};

    // Values holding CRLF, both quote kinds and a literal entity spelling, and a name with
    // non-ASCII bytes, must read back exactly. An absent attribute gives an empty optional.
    const TXmlElement back = ParseXml(WriteXml(root, "ISO-8859-1"));
    EXPECT_EQ(back.name, "ZELVO3light");
    ASSERT_EQ(back.children.size(), 2u);
    EXPECT_EQ(back.children[0].Attribute("ZeitbasisTZK(µs)"), "1 ms");
    EXPECT_EQ(back.children[1].Attribute("Comment"), "Zeile 1\r\nZeile 2 mit ' und \" und &amp;");
    EXPECT_EQ(back.children[1].Attribute("Ausgang_1"), "Presse <links>");
    EXPECT_FALSE(back.children[1].Attribute("Ausgang_2").has_value());
}

TEST(Xml, AFileWrittenWithoutEntitiesStillReads)
{
    // Double-quoted values are accepted, and an apostrophe left unescaped inside a single-quoted
    // value stays part of that value.
    const auto e = ParseXml("<?xml version='1.0' encoding='ISO-8859-1' ?>\r\n<A>\r\n"
                            "   <Window DisplayLanguage=\"Deutsch\"/>\r\n"
                            "   <Englisch Comment='Tom's press' Ausgang_1='it's'/>\r\n</A>");
    EXPECT_EQ(e.children.at(0).Attribute("DisplayLanguage"), "Deutsch");
    EXPECT_EQ(e.children.at(1).Attribute("Comment"), "Tom's press");
    EXPECT_EQ(e.children.at(1).Attribute("Ausgang_1"), "it's");
}

struct BadXml {
    const char* text;
    const char* reason;
};

class XmlErrors : public ::testing::TestWithParam<BadXml> {};

TEST_P(XmlErrors, NameTheReasonAndThePlace)
{
    try {
        ParseXml(GetParam().text);
        FAIL() << "parsed";
    } catch (const KamdexError& e) {
        const std::string what = e.what();
        // rfind at position 0 requires the message to start with the reason; the place follows
        // after " near ".
        EXPECT_EQ(what.rfind(GetParam().reason, 0), 0u) << what;
        EXPECT_NE(what.find(" near "), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Reader, XmlErrors, ::testing::Values(
    BadXml{"<?xml version='1.0' <A/>", "Missing ?> in xml declaration."},
    BadXml{"<?xml version='1.0' ?> A", "Missing <"},
    BadXml{"<A x='1'", "Missing >"},
    BadXml{"<A x/>", "missing = when parsing attributes"},
    BadXml{"<A x=1/>", "missing value delimiter when parsing attributes"},
    BadXml{"<A x='1/>", "missing value delimiter when parsing attributes"},
    BadXml{"<A><B></A>", "Expected closing B when parsing attributes"},
    BadXml{"<A>", "Expected closing A when parsing attributes"}));

TEST(Xml, DeepNestingIsRefusedNotAStackOverflow)
{
    std::string deep;
    // 100000 open tags with no closing tag must end in a KamdexError. A stack overflow from
    // unbounded recursion would abort the run instead.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_THROW(ParseXml(deep), KamdexError);
}

} // namespace
} // namespace kamdex
