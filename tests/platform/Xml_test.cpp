/*
 * Checks loading, path selection, text extraction, failed loads and lifetime of the XML reader.
 * Tests load a string into an XmlDocument, select node lists by a slash-separated path and read
 * the text of their items. Several share one sample document, whose element counts they rely on.
 */
#include "platform/io/Xml.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Three units sit directly under data, holding one, two and no words, and a fourth is hidden one
// level deeper. Adding or removing a unit or word changes the counts expected below.
const char* kBook = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <unit><word>apple</word></unit>
  <other><unit><word>hidden</word></unit></other>
  <unit><word>ice cream</word><word>egg</word></unit>
  <audio>12</audio>
  <unit/>
</data>)";

}  // namespace

TEST(Xml, SelectsChildElementsAlongAPathInDocumentOrder) {
  XmlDocument doc;
  ASSERT_TRUE(doc.loadXml(kBook));
  XmlNodeList units = doc.selectNodes("data/unit");
  ASSERT_EQ(units.count(), 3);  // not the unit under <other>
  EXPECT_EQ(units.item(0).innerText(), "apple");
  // The texts of the two words are joined with nothing between them; a caller that wants them
  // apart must select the word elements.
  EXPECT_EQ(units.item(1).innerText(), "ice creamegg");
  EXPECT_EQ(units.item(2).innerText(), "");
  EXPECT_EQ(units.item(1).name(), "unit");
  // The list runs across all matching units: apple, ice cream, egg. The empty unit adds nothing.
  XmlNodeList words = doc.selectNodes("data/unit/word");
  ASSERT_EQ(words.count(), 3);
  EXPECT_EQ(words.item(2).innerText(), "egg");
  // On a node the path starts at its children, so the node's own name is left out.
  EXPECT_EQ(units.item(1).selectNodes("word").count(), 2);
  EXPECT_EQ(doc.selectNodes("data/audio").item(0).innerText(), "12");
  EXPECT_EQ(doc.selectNodes("data/nothing").count(), 0);
  EXPECT_EQ(doc.selectNodes("unit").count(), 0);  // paths start at the document element
}

TEST(Xml, AnItemOutOfRangeIsInvalid) {
  XmlDocument doc;
  ASSERT_TRUE(doc.loadXml(kBook));
  XmlNodeList units = doc.selectNodes("data/unit");
  // Covers a negative index, the first one past the end and one far beyond. The invalid node still
  // answers with empty text and an empty list, so calls can be chained without a check.
  for (int index : {-1, 3, 100}) {
    XmlNode n = units.item(index);
    EXPECT_FALSE(n.valid()) << index;
    EXPECT_EQ(n.innerText(), "") << index;
    EXPECT_EQ(n.selectNodes("word").count(), 0) << index;
  }
}

TEST(Xml, InnerTextIsAllTextBelowTheElementAsWritten) {
  // Whitespace is kept as it stands, entities are decoded and CDATA is taken literally. A comment
  // adds nothing, but the spaces on both sides of it remain, hence two spaces in that row.
  struct Row {
    const char* xml;
    const char* text;
  } rows[] = {
      {"<w>  two  spaces  </w>", "  two  spaces  "},
      {"<w>a<b>b<c>c</c></b>d</w>", "abcd"},
      {"<w>x <![CDATA[<raw> & \"q\"]]> y</w>", "x <raw> & \"q\" y"},
      {"<w>fish &amp; chips</w>", "fish & chips"},
      {"<w>\n  line\n</w>", "\n  line\n"},
      {"<w> <!-- not text --> </w>", "  "},
      {"<w>   </w>", "   "},
      {"<w>\xEC\x95\x88\xEB\x85\x95</w>", "\xEC\x95\x88\xEB\x85\x95"},
  };
  for (const Row& r : rows) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadXml(r.xml)) << r.xml;
    EXPECT_EQ(doc.selectNodes("w").item(0).innerText(), r.text) << r.xml;
  }
}

TEST(Xml, ADocumentThatFailsToParseLeavesTheOldOne) {
  XmlDocument doc;
  ASSERT_TRUE(doc.loadXml(kBook));
  for (const char* bad : {"<data><unit>", "", "not xml at all <", "<data></atad>"}) {
    // Made anew for each bad input, so a message found in it comes from this failure. The inputs
    // are an unclosed document, an empty one, plain text and a mismatched end tag.
    std::string error;
    EXPECT_FALSE(doc.loadXml(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    EXPECT_EQ(doc.selectNodes("data/unit").count(), 3) << bad;
  }
}

TEST(Xml, AListTakenBeforeAReloadStaysValid) {
  auto doc = std::make_unique<XmlDocument>();
  ASSERT_TRUE(doc->loadXml(kBook));
  XmlNodeList units = doc->selectNodes("data/unit");
  // Lists and nodes keep the tree they came from alive, first through the reload and then after
  // the document is destroyed, and can still be searched.
  XmlNode second = units.item(1);
  ASSERT_TRUE(doc->loadXml("<data><unit><word>new</word></unit></data>"));
  EXPECT_EQ(doc->selectNodes("data/unit").count(), 1);
  EXPECT_EQ(units.count(), 3);
  EXPECT_EQ(units.item(0).innerText(), "apple");
  doc.reset();  // the holder itself gone
  EXPECT_EQ(second.innerText(), "ice creamegg");
  EXPECT_EQ(second.selectNodes("word").item(1).innerText(), "egg");
}

// Deep nesting inside a word or the audio element: the document is refused as a whole, however
// deep, and a document just inside the bound still reads its text.
TEST(Xml, ElementsNestedTooDeepRefuseTheDocument) {
  auto nested = [](int levels, const char* inner) {
    std::string s = "<data><unit><word>";
    for (int i = 0; i < levels; ++i) s += "<b>";
    s += inner;
    for (int i = 0; i < levels; ++i) s += "</b>";
    return s + "</word></unit><audio>3</audio></data>";
  };
  // The first depth is over the bound only because of the elements around it; the second is so
  // deep that handling it must not depend on stack space per level.
  for (int levels : {XmlDocument::kMaxDepth, 200000}) {
    XmlDocument doc;
    std::string error;
    EXPECT_FALSE(doc.loadXml(nested(levels, "deep"), &error)) << levels;
    EXPECT_NE(error.find("nest deeper than"), std::string::npos) << error;
  }
  XmlDocument doc;
  const int fits = XmlDocument::kMaxDepth - 4;  // data, unit, word and the text take four
  ASSERT_TRUE(doc.loadXml(nested(fits, "deep")));
  EXPECT_EQ(doc.selectNodes("data/unit/word").item(0).innerText(), "deep");
  // Text comes in document order whatever its depth: x from two levels down, then y, and nothing
  // from the empty element.
  ASSERT_TRUE(doc.loadXml("<data><a/><b><c>x</c></b><d>y</d></data>"));
  EXPECT_EQ(doc.selectNodes("data").item(0).innerText(), "xy");
}
