/*
 * Loads XML snippets through Make and checks the objects they become. Dial and Knob describe
 * fields, records, signals and handlers, so one snippet can exercise attribute parsing, references
 * by name and event wiring together. Further tests register templates in m_resources before
 * including them; the last one feeds in faulty lines and reads the logged errors.
 */
#include "engine/scene/fields.h"
#include "support/engine_test.h"

namespace hm {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

struct Dial : Component {
  enum class Mode { Once, Loop };
  struct Mark {
    int at = 0;
    void Describe(Fields& fields) { fields.Required("at", at); }
  };

  void Describe(Fields& fields) override {
    fields("value", value);
    fields("tint", tint);
    // The words match the enumerators by position, so both lists must keep the same order.
    fields("mode", mode, {"once", "loop"});
    fields("peers", peers);
    fields("onTurn", onTurn);
    fields.Records("Mark", marks);
    fields.Handler("Set", this, &Dial::Set);
  }
  void Set(float to) { value = to; }
  // Reading a peer here shows that references and the peer's own fields are set before the first
  // Awake.
  void Awake() override { peerValueAtAwake = peers.empty() ? 0 : peers[0]->value; }

  float value = 0, peerValueAtAwake = 0;
  Color tint;
  Mode mode = Mode::Once;
  std::vector<Ref<Dial>> peers;
  std::vector<Mark> marks;
  Signal<float> onTurn;
};
HM_COMPONENT(Dial);

struct Knob : Component {
  void Describe(Fields& fields) override { fields("onTurn", onTurn); }
  Signal<float> onTurn;
};
HM_COMPONENT(Knob);

using TemplateTest = EngineTest;

// The path must lead to an object with a Dial, since both lookups are dereferenced at once.
Dial& DialOf(Object* root, std::string_view path) { return *root->Find(path)->GetComponent<Dial>(); }

TEST_F(TemplateTest, SetsFieldsReferencesAndEventsBeforeAnythingWakes) {
  Object* const root = Make(R"xml(
    <Object>
      <Dial tint="#ff000080" mode="loop" peers="A, B"><Mark at="3"/></Dial>
      <Object name="A"><Dial value="7"/></Object>
      <Object name="B"><Dial/></Object>
      <Object name="Knob"><Knob onTurn="Set; A.Set(2.5); B.SetActive(false)"/></Object>
    </Object>)xml");
  const Dial& dial = *root->GetComponent<Dial>();
  EXPECT_EQ(dial.tint, (Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(dial.mode, Dial::Mode::Loop);
  EXPECT_EQ(dial.marks.at(0).at, 3);
  EXPECT_EQ(dial.peerValueAtAwake, 7);

  // Set without a target reaches the root's Dial and passes on the signal's 4; A.Set uses its
  // written 2.5 instead.
  root->GetComponentInChildren<Knob>()->onTurn(4);
  EXPECT_EQ(dial.value, 4);
  EXPECT_EQ(DialOf(root, "A").value, 2.5f);
  EXPECT_FALSE(root->Find("B")->ActiveSelf());
}

TEST_F(TemplateTest, EachIncludeHasItsOwnParametersChangesAndReferences) {
  m_resources["Pair.xml"] = R"(
    <Object><Param name="level" default="1"/>
      <Dial value="${level}" peers="Inner"/>
      <Object name="Inner" content="true"><Dial value="${level}"/></Object>
    </Object>)";
  Object* const root = Make(R"(
    <Object>
      <Repeat as="n" over="5, 6"><Include template="Pair" name="Pair${n.index}" level="${n}"/></Repeat>
      <Include template="Pair" name="Changed">
        <Dial mode="loop"/>
        <Modify object="Inner"><Dial value="9"/></Modify>
        <Object name="Extra"/>
      </Include>
    </Object>)");
  // Repeat yields n = 5 and 6 with indexes 0 and 1, and the name Inner in peers finds each copy's
  // own Inner.
  EXPECT_EQ(DialOf(root, "Pair0").peers[0]->value, 5);
  EXPECT_EQ(DialOf(root, "Pair1").peers[0]->value, 6);
  // No level was given, so the default 1 holds; the added mode merges into the existing Dial.
  EXPECT_EQ(DialOf(root, "Changed").value, 1);
  EXPECT_EQ(DialOf(root, "Changed").mode, Dial::Mode::Loop);
  EXPECT_EQ(DialOf(root, "Changed/Inner").value, 9);
  // Inner is marked as content, so it receives objects added to the include.
  EXPECT_EQ(root->Find("Extra")->Parent()->Name(), "Inner");
}

TEST_F(TemplateTest, AFaultIsReportedWithItsLineAndYieldsNothing) {
  m_resources["Loop.xml"] = "<Object>\n<Include template='Loop'/></Object>";
  const std::pair<std::string, std::string> faults[] = {
      {"<Gauge/>", "unknown component <Gauge>"},
      {"<Dial valeu='1'/>", "valeu: unknown field"},
      {"<Dial value='1,5'/>", "cannot read"},
      {"<Dial mode='twice'/>", "none of: once, loop"},
      {"<Dial peers='Nobody'/>", "no object \"Nobody\""},
      {"<Dial peers='Bare'/><Object name='Bare'/>", "lacks the component"},
      {"<Dial onTurn='Spin'/>", "no handler \"Spin\""},
      {"<Dial onTurn='Set(x)'/>", "cannot take"},
      {"<Dial><Mark/></Dial>", "at must be set"},
      {"<Dial value='${gone}'/>", "no parameter"},
      {"<Include template='Gone'/>", "no template"},
      {"<Include template='Loop'/>", "includes itself"},
      {"<Dial value=1/>", "attribute"},
  };
  for (const auto& [line, problem] : faults) {
    EXPECT_EQ(Make("<Object>\n" + line + "\n</Object>"), nullptr) << line;
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr(".xml:2: "), HasSubstr(problem))));
  }
  // A failed Make must leave no half-built objects in the scene.
  EXPECT_TRUE(scene().Roots().empty());
}

}  // namespace
}  // namespace hm
