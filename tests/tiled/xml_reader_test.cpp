// The XML reader under the TMX import: the tokens of a small document as
// Tiled writes one, and a table of texts it refuses, each with its line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tools/tiled/xml_reader.h"

namespace {

// The tokens as "<name depth attribute=value>", "</name depth>", "'text'".
std::string tokens(std::string_view text, const char* attributeName = "a") {
    // Flattens the token stream into one string, so a test can compare a document in a single
    // check. A fault ends the string with " FAULT " and the message. Just one attribute is looked
    // up for each element, and it is printed as "a=" whatever its real name.
    XmlReader xml(text);
    std::string said;
    for (XmlReader::Token token = xml.next(); token != XmlReader::Token::End; token = xml.next()) {
        std::string_view value;
        switch (token) {
        case XmlReader::Token::Open:
            said += "<" + std::string(xml.name()) + " " + std::to_string(xml.depth());
            if (xml.attribute(attributeName, value)) said += " a=" + std::string(value);
            said += ">";
            break;
        case XmlReader::Token::Close:
            said += "</" + std::string(xml.name()) + " " + std::to_string(xml.depth()) + ">";
            break;
        case XmlReader::Token::Text:
            said += "'" + std::string(xml.text()) + "'";
            break;
        // The fault token comes here and must leave the function, since the loop stops at End
        // alone.
        default:
            return said + " FAULT " + xml.fault();
        }
    }
    // Asking once more after the end must give End again and not start over or report a fault.
    EXPECT_EQ(xml.next(), XmlReader::Token::End);  // and again
    return said;
}

// The byte order mark, the declaration, comments and white space outside the root give no tokens,
// but the line break and space inside the map do. An element closed with "/>" gives an Open and a
// Close, both at its own depth. "&amp;" comes back as written, not as "&".
TEST(XmlReader, GivesTheTokensOfADocument) {
    EXPECT_EQ(tokens("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a <note> -->\n"
                     "<map a=\"1\" b='2'>\n <layer a = '&amp;'><data>1,2</data></layer>"
                     "<tileset a=\"x\"/></map>\n<!-- after -->\n"),
              "<map 1 a=1>'\n '<layer 2 a=&amp;><data 3>'1,2'</data 3></layer 2>"
              "<tileset 2 a=x></tileset 2></map 1>");
    EXPECT_EQ(tokens("<map/>"), "<map 1></map 1>");
}

// A text to refuse. said includes the line number, so a row tests where the fault is reported as
// well as what it is.
struct BadXml {
    const char* name;
    std::string text;
    std::string said;
};

void PrintTo(const BadXml& c, std::ostream* os) { *os << c.name; }

std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<g>";
    for (int i = 0; i < depth; ++i) text += "</g>";
    return text;
}

// The names are a0, a1 and so on, all different, so that the limit is reached before a repeated
// name can be the fault.
std::string manyAttributes(int count) {
    std::string text = "<map";
    for (int i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"\"";
    return text + "/>";
}

const BadXml BadTexts[] = {
    {"Empty", "", "line 1: no element"},
    {"OnlySpace", " \n\n", "line 3: no element"},
    {"TextBefore", "map <map/>", "line 1: text before the root element"},
    {"TextAfter", "<map/>\nmore", "line 2: text after the root element"},
    {"SecondRoot", "<map/><map/>", "line 1: a second root element"},
    {"Unclosed", "<map>\n<layer>", "line 2: the text ends inside <layer>"},
    {"WrongClose", "<map><layer></map>", "line 1: </map> closes <layer>"},
    {"CloseFirst", "</map>", "line 1: </map> closes nothing"},
    {"BadEndTag", "<map></map x>", "line 1: an end tag that is not one"},
    {"LessThan", "<map>< layer/></map>", "line 1: '<' that starts no tag"},
    {"NonAsciiName", "<m\xC3\xA4p/>", "line 1: a tag with a stray character"},
    {"TagNeverEnds", "<map width=\"15\"", "line 1: a tag that never ends"},
    {"NoSpaceBetween", "<map a=\"1\"b=\"2\"/>", "line 1: a tag with a stray character"},
    {"NoValue", "<map width/>", "line 1: an attribute without a value"},
    {"NoQuotes", "<map width=15/>", "line 1: an attribute value without quotes"},
    {"ValueNeverEnds", "<map width=\"15/>", "line 1: a value that never ends"},
    {"LessThanInValue", "<map name=\"<\"/>", "line 1: '<' in a value"},
    {"Twice", "<map a=\"1\" a=\"2\"/>", "line 1: the attribute a given twice"},
    {"CommentNeverEnds", "<map><!-- -></map>", "line 1: a comment that never ends"},
    {"CommentOfItsOwnMarks", "<map/><!-->", "line 1: a comment that never ends"},
    {"InstructionNeverEnds", "<?xml version=\"1.0\"",
     "line 1: a processing instruction that never ends"},
    {"Doctype", "<!DOCTYPE map [<!ENTITY a \"b\">]>\n<map/>", "line 1: a DOCTYPE or CDATA section"},
    {"Cdata", "<map><![CDATA[1,2]]></map>", "line 1: a DOCTYPE or CDATA section"},
    {"TooDeep", nested(XmlReader::MaxDepth + 1), "line 1: elements nested deeper than 32"},
    {"TooManyAttributes", manyAttributes(XmlReader::MaxAttributes + 1),
     "line 1: more than 32 attributes"},
};

class BadXmlText : public testing::TestWithParam<BadXml> {};

TEST_P(BadXmlText, EndsTheReadingWithItsFault) {
    const std::string said = tokens(GetParam().text);
    const size_t fault = said.find(" FAULT ");
    ASSERT_NE(fault, std::string::npos) << said;
    // " FAULT " is 7 characters long, so the message starts 7 further on. Tokens given before the
    // fault are not compared.
    EXPECT_EQ(said.substr(fault + 7), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(Table, BadXmlText, testing::ValuesIn(BadTexts),
                         [](const testing::TestParamInfo<BadXml>& info) {
                             return std::string(info.param.name);
                         });

// The other side of the two limits: exactly 32 levels and 32 attributes are taken. The attributes
// run from a0 to a31, so finding a31 shows that the last one is kept. Its value is empty, yet it
// counts as found, hence the "a=" with nothing after it.
TEST(XmlReader, TakesTheDeepestAndFullestElementsAllowed) {
    EXPECT_EQ(tokens(nested(XmlReader::MaxDepth)).find("FAULT"), std::string::npos);
    EXPECT_EQ(tokens(manyAttributes(XmlReader::MaxAttributes), "a31"), "<map 1 a=></map 1>");
}

}  // namespace
