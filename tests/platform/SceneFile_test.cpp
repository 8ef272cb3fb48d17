/*
 * Builds node trees from JSON text and checks the values set on components, the calls run by a
 * button and the log lines left behind. Scenes come either from the "Fields" fixture through
 * loadNow() or from literal text through buildSceneFile(), with Sample as the component that
 * receives values and calls. takeLog() hands over the lines gathered so far and starts afresh, so
 * where it is called decides which step a line is blamed on. A table of faulty nodes at the end
 * runs through one shared test body.
 */
#include "platform/scene/SceneFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/widgets/Button.h"
#include "tests/platform/PlatformTestSupport.h"
#include "platform/widgets/UiImage.h"

TEST_F(EngineTest, SceneFieldsOfEveryKindAreSetFromJson) {
  loadNow(*engine, "Fields");
  SceneNode* holder = engine->find("Holder");
  ASSERT_NE(holder, nullptr);
  auto* s = holder->get<Sample>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, 7);
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  EXPECT_TRUE(s->enabled);
  EXPECT_EQ(s->label, "ice cream");
  EXPECT_EQ(s->size, (Vec2{3, 4}));
  EXPECT_EQ(s->offset, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(s->tint.r, 1);
  // The expected channels are bytes divided by 255, so 128 gives about 0.502 and 64 about 0.251.
  // The shade below is compared with plain fractions instead.
  EXPECT_FLOAT_EQ(s->tint.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(s->tint.b, 0);
  EXPECT_FLOAT_EQ(s->tint.a, 64 / 255.0f);
  EXPECT_EQ(s->shade, (Color{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(s->words, (Lines{"apple", "ice cream"}));
  EXPECT_EQ(s->times, (std::vector<float>{0.5f, 1, 1.5f}));
  EXPECT_EQ(s->self, holder);                                 // "."
  EXPECT_EQ(s->other, engine->find("Panel/Picture"));         // "/Panel/Picture"
  EXPECT_EQ(s->below, engine->find("Holder/Inner/Deep"));     // "Inner/Deep", below the node
  // A field that holds a component takes a reference to a node and ends up with the component
  // found on that node, not with the node itself.
  EXPECT_EQ(s->image, engine->find("Panel/Picture")->get<UiImage>());
}

TEST_F(EngineTest, AButtonsCallListCallsMethodsWithTheirArguments) {
  loadNow(*engine, "Fields");
  auto* button = engine->find("Panel/unit7")->get<Button>();
  ASSERT_NE(button, nullptr);
  // Checked before the click, so that a call dropped while loading shows up here and not as a
  // puzzling result further down.
  ASSERT_EQ(button->onClick.size(), 3u);
  button->click();
  auto* s = engine->find("Holder")->get<Sample>();
  EXPECT_EQ(s->heard, (Lines{"unit7", "hi"}));  // the button's own node, then a string
  EXPECT_EQ(s->count, 10);                      // 7 + the whole number 3
}

TEST_F(EngineTest, AFractionForAWholeNumberMethodIsCutAndHeldWithinRange) {
  // The Sample starts with count 0, so after one click count equals the int that add received.
  // Cutting goes towards zero: -2.9 gives -2, not -3. 3e9 lies above the largest int, 2147483647,
  // and is held there.
  struct Row {
    const char* arg;
    int count;
  } rows[] = {{"2.9", 2}, {"-2.9", -2}, {"3e9", std::numeric_limits<int>::max()}, {"-3e9", std::numeric_limits<int>::min()}};
  for (const Row& r : rows) {
    // The argument is pasted in without quotes so that JSON reads it as a number. Button and
    // Sample share node "b", which is why the target "." reaches the Sample.
    auto root = buildSceneFile(*engine, std::string(R"({ "nodes": [ { "name": "b", "components": [ { "type": "Sample" },
        { "type": "Button", "onClick": [ { "target": ".", "component": "Sample", "method": "add", "arg": )") + r.arg + " } ] } ] } ] }",
                               "Scene");
    root->find("b")->get<Button>()->click();
    EXPECT_EQ(root->find("b")->get<Sample>()->count, r.count) << r.arg;
  }
  // Cutting and clamping are silent, both at load and at the click. That differs from the argument
  // 10000000000 in the fault table below, which is refused with a line while loading.
  EXPECT_EQ(takeLog().size(), 0u);
}

TEST_F(EngineTest, ACallToANodeWithoutTheComponentWritesOneLine) {
  auto root = buildSceneFile(*engine, R"({ "nodes": [
      { "name": "b", "components": [ { "type": "Button", "onClick": [ { "target": ".", "component": "Sample", "method": "add", "arg": 1 } ] } ] } ] })",
                             "Scene");
  // The log is read once, after this click, so the one expected line covers loading and clicking
  // together.
  root->find("b")->get<Button>()->click();
  EXPECT_EQ(takeLog(), Lines{"call Sample.add: node \"b\" has no Sample"});
}

TEST_F(EngineTest, AMisspeltKindOrMethodInACallIsReportedWhenTheFileLoads) {
  // In these rows only the kind or the method name is wrong. Node "b" does have a Sample, so the
  // line cannot come from a missing component.
  struct Row {
    const char* component;
    const char* method;
    const char* line;  // at load; the tap then says nothing
  } rows[] = {
      {"Sample", "ad", "Scene: b: call Sample.ad: Sample has no method \"ad\""},
      {"Sampel", "add", "Scene: b: call Sampel.add: no component kind \"Sampel\""},
      {"", "add", "Scene: b: call .add: no component kind \"\""},
  };
  for (const Row& r : rows) {
    // Neither call names a target, and the good one still reaches the Sample beside the button:
    // without a target, a call goes to the button's own node.
    std::string text = std::string(R"({ "nodes": [ { "name": "b", "components": [ { "type": "Sample" }, { "type": "Button", "onClick": [
        { "component": ")") + r.component + R"(", "method": ")" + r.method + R"(" },
        { "component": "Sample", "method": "add", "arg": 2 } ] } ] } ] })";
    auto root = buildSceneFile(*engine, text, "Scene");
    EXPECT_EQ(takeLog(), Lines{r.line}) << r.component << "." << r.method;
    root->find("b")->get<Button>()->click();
    // The log was emptied just before the click, so an empty result shows that the bad call is not
    // tried again when the button is tapped.
    EXPECT_EQ(takeLog(), Lines{}) << r.component << "." << r.method;
    EXPECT_EQ(root->find("b")->get<Sample>()->count, 2) << "the good call beside it stays";
  }
}

TEST_F(EngineTest, NotJsonWritesOneLineAndGivesAnEmptyScene) {
  // Four ways to fail: broken syntax, no text, a list where an object belongs, and "nodes" that is
  // not a list. The result is a root without children in each case, so a caller cannot tell
  // failure by a null pointer.
  for (const char* text : {"{ nodes: [", "", "[1, 2]", "{ \"nodes\": 3 }"}) {
    auto root = buildSceneFile(*engine, text, "Scene");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->childCount(), 0u) << text;
    EXPECT_EQ(takeLog().size(), 1u) << text;
  }
}

// 20,000 nested children (or arrays): refused whole with one line, no deep recursion anywhere.
TEST_F(EngineTest, NestingTooDeepWritesOneLineAndGivesAnEmptyScene) {
  // Puts all the opening pieces first and then as many closing ones: nested(2, "[", "]") gives
  // "[[]]". It loops instead of recursing, so making the text cannot itself exhaust the stack.
  auto nested = [](int levels, const std::string& open, const std::string& close) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += open;
    for (int i = 0; i < levels; ++i) s += close;
    return s;
  };
  // One child level is an object and a list, two levels of JSON, so this text is 40,000 levels
  // deep against a limit of 200.
  const std::string children = nested(20000, R"({ "children": [ )", " ] }");
  // The second text keeps the node tree shallow and nests lists inside a field's value. The limit
  // therefore has to count all JSON nesting, not only nodes within nodes.
  for (const std::string& text : {R"({ "nodes": [ )" + children + " ] }",
                                  R"({ "nodes": [ { "components": [ { "type": "Sample", "words": )" +
                                      nested(20000, "[", "]") + " } ] } ] }"}) {
    auto root = buildSceneFile(*engine, text, "Scene");
    EXPECT_EQ(root->childCount(), 0u);
    Lines log = takeLog();
    ASSERT_EQ(log.size(), 1u) << joined(log);
    EXPECT_EQ(log[0], "Scene: the scene file nests deeper than 200 levels");
  }
  // A template that is refused gives null, unlike a scene, which gives an empty root. Callers of
  // parseTemplate() have to check for it.
  EXPECT_EQ(parseTemplate(children, "Prefabs/Deep"), nullptr);
  EXPECT_EQ(takeLog(), (Lines{"Prefabs/Deep: the template file nests deeper than 200 levels"}));
  // A tree of 90 nested nodes (180 levels of JSON) still builds.
  auto root = buildSceneFile(*engine, R"({ "nodes": [ )" + nested(90, R"({ "name": "n", "children": [ )", " ] }") + " ] }", "Scene");
  // The outer object and its list add two levels to the 180, so the text is 182 deep and stays
  // under 200. The path walks down ten of the ninety nodes.
  EXPECT_NE(root->find("n/n/n/n/n/n/n/n/n/n"), nullptr);
  EXPECT_EQ(takeLog().size(), 0u);
}

// Each fault in a scene file writes exactly one log line; the faulty node's other values and the
// node after it ("after", a Sample with count 7) still load.
struct FaultCase {
  // Also becomes the end of the test's name, so it must be unique in the table and made only of
  // letters, digits and underscores.
  const char* name;
  const char* faulty;  // the first node of the scene
  // Searched for anywhere in the line, so a row can leave out the "Scene:" prefix and any wording
  // it does not depend on.
  const char* line;    // a part of the one log line
  // Gets the faulty node after loading, to check what survived on it. Rows with nothing further to
  // check leave it out, and the test then skips this step.
  std::function<void(SceneNode& faulty)> alsoLoaded = nullptr;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in reports.
// Without it a row would appear as raw bytes. It has to stay in the same namespace as FaultCase.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Joins the engine fixture, which supplies engine and takeLog(), with the parameter interface that
// GetParam() needs. TEST_P requires both in one class.
class SceneFileFault : public EngineTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(SceneFileFault, WritesOneLineAndTheRestLoads) {
  const FaultCase& c = GetParam();
  // The faulty node goes in first and the good one after it, so finding "after" shows that loading
  // went on past the fault.
  std::string text = std::string(R"({ "nodes": [ )") + c.faulty +
                     R"(, { "name": "after", "components": [ { "type": "Sample", "count": 7 } ] } ] })";
  std::unique_ptr<SceneNode> root;
  // An exception that escapes the loader fails this row with a clear message. The root is declared
  // outside the macro because the statement runs in a block of its own.
  ASSERT_NO_THROW(root = buildSceneFile(*engine, text, "Scene"));
  Lines log = takeLog();
  // Must stay an ASSERT: the next check reads log[0], which does not exist when nothing was
  // written.
  ASSERT_EQ(log.size(), 1u) << joined(log);
  EXPECT_NE(log[0].find(c.line), std::string::npos) << log[0];
  SceneNode* after = root->find("after");
  ASSERT_NE(after, nullptr);
  ASSERT_NE(after->get<Sample>(), nullptr);
  EXPECT_EQ(after->get<Sample>()->count, 7);
  if (c.alsoLoaded) {
    // Makes sure the faulty node was kept beside "after", as otherwise child(0) would be the wrong
    // node. It is fetched by index because one row gives it a name that is not a string.
    ASSERT_GE(root->childCount(), 2u);
    c.alsoLoaded(*root->child(0));
  }
}

namespace {
// For rows whose faulty node also carries a good count of 3. A failing ASSERT leaves only this
// helper, not the test that called it.
void countIs3(SceneNode& n) {
  ASSERT_NE(n.get<Sample>(), nullptr);
  EXPECT_EQ(n.get<Sample>()->count, 3);
}
// For rows where the first of two calls loses its argument. Both calls are still in the list and
// both run: the first adds nothing and the second adds 2, so 3 becomes 5.
void addsTwo(SceneNode& n) {
  auto* s = n.get<Sample>();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->onDone.size(), 2u);
  invokeAll(s->onDone);
  EXPECT_EQ(s->count, 5);
}
}  // namespace

// A row gives the name, the faulty node, the expected part of the log line and an optional check.
// Keep to one fault per row, since the shared body accepts exactly one line.
INSTANTIATE_TEST_SUITE_P(
    SceneFile, SceneFileFault,
    testing::Values(
        FaultCase{"UnknownComponent", R"({ "name": "faulty", "components": [ { "type": "Nope" }, { "type": "Sample", "count": 3 } ] })",
                  "faulty: unknown component \"Nope\"", countIs3},
        FaultCase{"ComponentWithoutType", R"({ "name": "faulty", "components": [ { "count": 3 } ] })", "needs a \"type\""},
        FaultCase{"MissingNodeFromRoot", R"({ "name": "faulty", "components": [ { "type": "Sample", "other": { "ref": "/nowhere" }, "count": 3 } ] })",
                  "Sample.other: no node at \"/nowhere\"", countIs3},
        FaultCase{"MissingNodeBelow", R"({ "name": "faulty", "components": [ { "type": "Sample", "below": { "ref": "x/y" }, "count": 3 } ] })",
                  "Sample.below: no node at \"x/y\"", countIs3},
        FaultCase{"NodeWithoutTheComponent", R"({ "name": "faulty", "components": [ { "type": "Sample", "image": { "ref": "." }, "count": 3 } ] })",
                  "Sample.image: node 'faulty' has no component", countIs3},
        FaultCase{"StringForWholeNumber", R"({ "name": "faulty", "components": [ { "type": "Sample", "count": "three", "label": "ok" } ] })",
                  "Sample.count: expected a whole number",
                  [](SceneNode& n) { EXPECT_EQ(n.get<Sample>()->label, "ok"); }},
        FaultCase{"FractionForWholeNumber", R"({ "name": "faulty", "components": [ { "type": "Sample", "count": 2.5 } ] })",
                  "Sample.count: expected a whole number"},
        // Fault: ComponentTypeBuilder::assign (ComponentRegistry.h:130) casts a double outside int's
        // range to int, which is undefined; the field must be refused with one line instead.
        FaultCase{"WholeNumberOutOfRange", R"({ "name": "faulty", "components": [ { "type": "Sample", "count": 10000000000, "label": "ok" } ] })",
                  "Sample.count",
                  [](SceneNode& n) {
                    EXPECT_EQ(n.get<Sample>()->count, 0);
                    EXPECT_EQ(n.get<Sample>()->label, "ok");
                  }},
        FaultCase{"NumberOutOfAFloatsRange", R"({ "name": "faulty", "components": [ { "type": "Sample", "speed": 1e300, "count": 3 } ] })",
                  "Sample.speed: the number is out of range", countIs3},
        // A call argument the call cannot hold is refused with one line; the call stays, without it.
        FaultCase{"WholeCallArgumentOutOfRange",
                  R"({ "name": "faulty", "components": [ { "type": "Sample", "count": 3, "onDone": [
                        { "target": ".", "component": "Sample", "method": "add", "arg": 10000000000 },
                        { "target": ".", "component": "Sample", "method": "add", "arg": 2 } ] } ] })",
                  "faulty: call argument: the number is out of range", addsTwo},
        FaultCase{"FractionCallArgumentOutOfRange",
                  R"({ "name": "faulty", "components": [ { "type": "Sample", "count": 3, "onDone": [
                        { "target": ".", "component": "Sample", "method": "add", "arg": -1e300 },
                        { "target": ".", "component": "Sample", "method": "add", "arg": 2 } ] } ] })",
                  "faulty: call argument: the number is out of range", addsTwo},
        FaultCase{"TwoNumbersForAVector", R"({ "name": "faulty", "components": [ { "type": "Sample", "offset": [1, 2], "count": 3 } ] })",
                  "Sample.offset: expected three numbers", countIs3},
        FaultCase{"BadColour", R"({ "name": "faulty", "components": [ { "type": "Sample", "tint": "#12", "count": 3 } ] })",
                  "Sample.tint: expected a colour", countIs3},
        FaultCase{"NumberInAStringList", R"({ "name": "faulty", "components": [ { "type": "Sample", "words": ["a", 3], "count": 3 } ] })",
                  "Sample.words: expected a list of strings", countIs3},
        FaultCase{"PathForAReference", R"({ "name": "faulty", "components": [ { "type": "Sample", "other": "after", "count": 3 } ] })",
                  "Sample.other: expected a reference", countIs3},
        FaultCase{"UnknownField", R"({ "name": "faulty", "components": [ { "type": "Sample", "colour": 1, "count": 3 } ] })",
                  "Sample has no field \"colour\"", countIs3},
        FaultCase{"TwoNumbersForAPosition", R"({ "name": "faulty", "position": [1, 2], "scale": [2, 2, 2] })",
                  "\"position\" must be three numbers",
                  [](SceneNode& n) { EXPECT_EQ(n.localScale(), (Vec3{2, 2, 2})); }},
        FaultCase{"ActiveNotABoolean", R"({ "name": "faulty", "active": "no" })", "\"active\" must be true or false",
                  [](SceneNode& n) { EXPECT_TRUE(n.activeSelf()); }},
        FaultCase{"ChildrenNotAList", R"({ "name": "faulty", "children": { "name": "x" } })", "\"children\" must be a list"},
        FaultCase{"CallToAMissingNode",
                  R"({ "name": "faulty", "components": [ { "type": "Sample", "count": 3, "onDone": [
                        { "target": "/nowhere", "component": "Sample", "method": "add" },
                        { "target": ".", "component": "Sample", "method": "add", "arg": 2 } ] } ] })",
                  "call Sample.add: no node at \"/nowhere\"",
                  [](SceneNode& n) {
                    auto* s = n.get<Sample>();
                    // A call whose node cannot be found is dropped while loading, whereas a call
                    // that only loses its argument stays in the list. The one left adds 2 to the
                    // count of 3.
                    ASSERT_EQ(s->onDone.size(), 1u);
                    invokeAll(s->onDone);
                    EXPECT_EQ(s->count, 5);
                  }},
        FaultCase{"CallWithoutMethod", R"({ "name": "faulty", "components": [ { "type": "Sample", "onDone": [ { "target": "." } ] } ] })",
                  "a call needs"},
        // Fault: Builder::build (SceneFile.cpp:25) reads "name" with json::value(), which throws
        // when the value is not a string; the exception escapes the loader.
        FaultCase{"NameNotAString", R"({ "name": 5, "components": [ { "type": "Sample", "count": 3 } ] })", "name", countIs3},
        // Fault: Builder::resolve (SceneFile.cpp:74 and 76) reads "target" and "component" with
        // json::value(), which throws when they are not strings.
        FaultCase{"CallTargetNotAString",
                  R"({ "name": "faulty", "components": [ { "type": "Sample", "count": 3, "onDone": [ { "target": 5, "component": "Sample", "method": "add" } ] } ] })",
                  "target", countIs3}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });
