/*
 * Builds node trees from XML templates and checks what comes out: bound component fields,
 * placement, reuse, error messages, and resources prepared for screens not yet open. The fixture
 * registers Card and defines a theme and the template Tile; tests then define more templates and
 * build or instantiate them on the canvas. Mistakes show up as an empty result and an error
 * announced beforehand with ExpectError. Later tests mount bundles and run the work ahead by hand,
 * with a step first so that the frame's changes are seen.
 */
#include <thread>

#include "engine/UiTest.h"
#include "engine/draw/FrameBuilder.h"
#include "engine/draw/PixelWorkers.h"
#include "engine/draw/SurfaceCache.h"
#include "engine/resources/Resources.h"
#include "engine/scene/WorkAhead.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Fields.h"
#include "engine/templates/LeadsTo.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "packages/TestPackage.h"

namespace velmora {
namespace {

// The gap in the values shows that a name is turned into its own value and not into its position
// in the list.
enum class Mood { Calm, VeryHappy = 7 };

struct Look {
  Mood mood{};
  Ref<Node> target;

  void Describe(Fields& fields) {
    fields.Required("mood", mood);
    fields.Optional("target", target);
  }
};

struct Card : Component {
  Ref<Image> icon;
  std::vector<Ref<Node>> stars;
  std::vector<Vec2> spots;
  // Optional, so that a price left out can be told from a price of zero.
  std::optional<int> price;
  Color tint;
  TemplatePtr row;
  std::vector<Look> looks;
  bool wasBoundWhenCreated = false;

  void Describe(Fields& fields) override {
    // With no icon attribute in the markup, the field is bound to the node called Icon. It is an
    // error if that node is missing, appears twice or has no Image.
    fields.Required("icon", icon);
    fields.Optional("stars", stars);
    fields.Optional("spots", spots);
    fields.Optional("price", price);
    fields.Optional("tint", tint);
    fields.Optional("row", row);
    fields.List("look", looks);
  }
  // Fields must be bound and the nodes active before this hook runs, so the result is noted here
  // and checked after the build.
  void OnCreate() override { wasBoundWhenCreated = icon && icon->GetNode().IsActiveInScene(); }
};

/// Registered only once a template that holds it has been compiled.
struct Badge : Component {};

class TemplateTest : public UiTest {
 protected:
  TemplateTest() {
    Service<ComponentRegistry>().Add<Card>();
    // "faint" builds on "small": it takes over size 10 and the ink colour and adds the opacity.
    Define("Theme", R"(<theme><color name="ink" value="#FF0000"/>
      <style name="small" size="10" color="ink"/><style name="faint" style="small" opacity="0.5"/></theme>)");
    // "side" falls back to 50, while "turn" has no default and may be left out by the user of the
    // template.
    Define("Tile", R"(<button size="{side}"><param name="side" default="50"/><param name="turn"/>
      <Card price="1"/><image name="Icon" rotation="{turn}"/><node name="Slot"/></button>)");
  }
};

TEST_F(TemplateTest, BindsEveryKindOfFieldBeforeCreation) {
  const Ref<Node> root = Build(R"(<node>
    <Card stars="#Star #Moon" spots="1,2 3" tint="ink 0.5" row="Tile">
      <look mood="veryHappy" target="#Sky/Moon"/><look mood="Calm" target="#"/>
    </Card>
    <image name="Icon"/>
    <node name="Sky"><node name="Star"/><node name="Star" active="false"/><node name="Moon"/></node></node>)");
  const Card& card = *root->Get<Card>();
  EXPECT_TRUE(card.wasBoundWhenCreated);
  // "#Star" gathers both nodes of that name, the inactive one included, and "#Moon" adds the
  // third.
  EXPECT_EQ(card.stars.size(), 3u);
  // Blanks separate the points and a comma separates x from y. A single number stands for both, so
  // "3" gives {3, 3}.
  EXPECT_EQ(card.spots, (std::vector<Vec2>{{1, 2}, {3, 3}}));
  EXPECT_FALSE(card.price);
  // The theme's ink is #FF0000, and the number behind the name sets the alpha.
  EXPECT_EQ(card.tint, (Color{1, 0, 0, 0.5f}));
  // Carries looks at the template's root: Tile is a button with a Card, while its Image sits on a
  // child.
  EXPECT_TRUE(card.row->Carries<Button>() && card.row->Carries<Card>() && !card.row->Carries<Image>());
  ASSERT_EQ(card.looks.size(), 2u);
  EXPECT_EQ(card.looks[0].mood, Mood::VeryHappy);
  EXPECT_EQ(card.looks[0].target->name, "Moon");
  // A bare "#" means the root of the template itself.
  EXPECT_EQ(card.looks[1].target, root);
}

TEST_F(TemplateTest, PlacesNodes) {
  // Boxes read left, top, width, height, counted from the parent's top left corner, although "at"
  // counts y upwards. A named anchor brings its pivot along, and an anchor in numbers leaves the
  // pivot at the centre: 0.25 of 1000 less half of 100 gives 200. "fill" takes left, top, right
  // and bottom margins: 1000 - 10 - 30 leaves 960.
  const std::pair<const char*, const char*> cases[] = {
      {R"(anchor="top-left" at="10 -20" size="100 50")", "10 20 100 50"},
      {R"(anchor="bottom-right" pivot="center" size="100")", "950 550 100 100"},
      {R"(anchor="0.25 0.5" size="100")", "200 250 100 100"},
      {R"(fill="10 20 30 40" pivot="top-left")", "10 20 960 540"},
      {R"(anchor="bottom" fillX="10 30" height="80" at="0 5")", "10 515 960 80"},
      {R"(anchor="top-left" sprite="button_close")", "0 0 110 110"},
      {R"(anchor="top-left" style="faint" width="30")", "0 0 30 10"}};
  for (const auto& [attributes, box] : cases) {
    const Ref<Node> root =
        Build(Format(R"(<node size="1000 600"><image name="It" {0}/></node>)", attributes));
    EXPECT_EQ(Box("It"), box) << attributes;
    // Each case names its node "It", so the tree goes before the next one is built.
    root->Destroy();
  }
}

TEST_F(TemplateTest, ReusesTemplatesWithoutMixingTheirNames) {
  Define("BigTile",
         R"(<node extends="Tile" side="200"><Card price="2"/><node name="Badge" into="Slot"/></node>)");
  const Ref<Node> root = Build(R"(<node><Card/>
    <use name="A" template="Tile"/>
    <use name="B" template="BigTile" turn="45"><override name="Icon" style="faint"/></use>
    <use name="C" template="BigTile" fill="0"/>
    <image name="Icon"/></node>)");

  // Names are looked up within the template that wrote them. The tiles have an Icon each, yet the
  // outer Card finds the one beside it without a clash.
  EXPECT_EQ(root->Get<Card>()->icon->GetNode().Parent(), root.Get());
  const Card& a = Named<Card>("A");
  const Card& b = Named<Card>("B");
  EXPECT_EQ(a.GetNode().Size().x, 50);
  EXPECT_EQ(a.price, 1);
  EXPECT_EQ(a.icon->GetNode().opacity, 1);
  EXPECT_EQ(b.GetNode().Size().x, 200);
  // The Card written in BigTile overrides the price of the one it inherits from Tile.
  EXPECT_EQ(b.price, 2);
  // BigTile does not mention "turn"; the value given at the use is passed through to Tile's
  // parameter.
  EXPECT_EQ(b.icon->GetNode().Rotation(), 45);
  EXPECT_EQ(b.icon->GetNode().opacity, 0.5f);
  EXPECT_EQ(Named("Badge").Parent()->name, "Slot");
  EXPECT_EQ(Named("C").AnchorMax(), (Vec2{1, 1}));
}

TEST_F(TemplateTest, WhatATemplateKeepsOnTopStaysAfterWhatItsUsersPutBesideIt) {
  Define(
      "Frame",
      R"(<node><node name="Paper"><node name="Ribbon" onTop="true"/><node name="Cross" onTop="true"/></node></node>)");
  Define("Popup", R"(<node extends="Frame"><node name="Body" into="Paper"/></node>)");
  const Ref<Node> root = Build(R"(<use template="Popup"><node name="Button" into="Paper"/></use>)");
  std::vector<std::string> order;
  for (const auto& child : Named("Paper").Children()) order.push_back(child->name);
  // Body comes from Popup and Button from the user of Popup. Both are put in ahead of the two
  // onTop nodes, which keep their own order.
  EXPECT_THAT(order, testing::ElementsAre("Body", "Button", "Ribbon", "Cross"));
}

TEST_F(TemplateTest, AMistakeNamesItsLineAndLeavesNothingBehind) {
  // Defining a template that includes itself is no error yet; that is found when it is used.
  Define("Loop", "<node><use template='Loop'/></node>");
  // The build below puts each sample on the second line, which is why most messages say 2. The
  // first sample has its wrong attribute after a line break and is reported at 3.
  const std::pair<const char*, const char*> cases[] = {
      {"<image\n colour='ink'/>", ".xml:3: <image> has no attribute \"colour\""},
      {"<picture/>", ".xml:2: <picture> is not a kind of node"},
      {"<Cart/>", ".xml:2: no component <Cart>"},
      {"<Card/>", ".xml:2: <Card>: \"icon\" is required"},
      {"<Card icon='#Gone'/>", ".xml:2: icon=\"#Gone\": there is no such node"},
      {"<Card/><node name='Icon'/>", "the node Icon has no Image"},
      {"<Card/><image name='Icon'/><image name='Icon'/>", "several nodes have this name"},
      {"<Card><look mood='sad'/></Card><image name='Icon'/>", "expected one of Calm, VeryHappy"},
      {"<Card><lok/></Card><image name='Icon'/>", "<Card> cannot hold <lok>"},
      {"<node size='wide'/>", ".xml:2: size=\"wide\""},
      {"<image color='#12345G'/>", "expected #RRGGBB"},
      {"<node style='loud'/>", ".xml:2: the theme has no style"},
      {"<use template='Gone'/>", ".xml:2: there is no template \"Gone\""},
      {"<use template='Tile' sied='3'/>", ".xml:2: <button> has no attribute \"sied\""},
      {"<use template='Tile'><node into='Gone'/></use>", "has no node \"Gone\""},
      {"<use template='Loop'/>", "Loop.xml:1: this template includes itself"}};
  for (const auto& [line, error] : cases) {
    ExpectError(error);
    EXPECT_FALSE(Build(Format("<node>\n{0}</node>", line))) << line;
  }
  ExpectError("no template \"Nowhere\"");
  EXPECT_FALSE(Instantiate("Nowhere", Canvas()));
  // Tile exists, but its root is a button, so asking for a Text on it fails after the template has
  // been found.
  ExpectError("the root has no Text");
  EXPECT_FALSE(Instantiate<Text>("Tile", Canvas()));
  ExpectError("Broken.xml:2");
  TemplateAsset broken;
  broken.name = "Broken";
  broken.text = "<node>\n</nod>";
  EXPECT_FALSE(LoadTemplate(broken));
  // Destruction waits for the end of the frame, so one step has to pass before the canvas can be
  // counted as empty.
  driver.Step();
  EXPECT_EQ(Canvas().ChildCount(), 0);
}

TEST_F(TemplateTest, ATemplateCompiledAheadIsItsLatestFileAndKeepsItsMistakeForItsLoading) {
  Define("Early", "<node><node name='Old'/></node>");
  Define("Faulty", "<node>\n<picture/></node>");
  // A name without a template is accepted here silently. Compiling happens later, when the work
  // ahead is run.
  CompileAhead({"Early", "Faulty", "Nowhere"});
  // Written anew before its turn comes.
  Define("Early", "<node><node name='New'/></node>");
  Service<WorkAhead>().RunAll();
  driver.Step();

  const Ref<Node> early = Instantiate("Early", Canvas());
  ASSERT_TRUE(early);
  EXPECT_TRUE(early->Find("New"));
  EXPECT_FALSE(early->Find("Old"));
  // Announced after the compiling is done, because the mistake is kept until someone asks for the
  // template.
  ExpectError("Faulty.xml:2: <picture> is not a kind of node");
  EXPECT_FALSE(Instantiate("Faulty", Canvas()));
}

TEST_F(TemplateTest, ATemplateCompiledBeforeItsComponentIsRegisteredHasItWhenBuilt) {
  Define("Late", "<node><Badge/></node>");
  CompileAhead({"Late"});
  Service<WorkAhead>().RunAll();
  // The constructor leaves Badge out on purpose. Registered any earlier, it would be known when
  // "Late" is compiled, and the test would prove nothing.
  Service<ComponentRegistry>().Add<Badge>();
  EXPECT_TRUE(Instantiate<Badge>("Late", Canvas()));
}

TEST_F(TemplateTest, TheSpritesThatATemplateFoundFollowTheBundlesThatComeAndGo) {
  Define("Pier", R"(<image sprite="pier"/>)");
  const TemplatePtr pier = LoadTemplate("Pier");
  const auto built = [&] {
    const Ref<Image> image = Instantiate<Image>(pier, Canvas());
    return image ? image->GetSprite() : nullptr;
  };
  // Not const, because letting go of this pointer is what takes the bundle away; mounting does not
  // keep it alive.
  auto first = Package::FromBytes(TestPackage("first").Atlas("Map/atlas", {"pier"}).Bytes());
  Resources::Mount(first);
  // Looks the sprite up ahead of building, so that the template remembers a result that can later
  // go stale.
  pier->FindSprites();
  const SpritePtr fromFirst = Resources::Find<Sprite>("pier");
  EXPECT_EQ(built(), fromFirst);

  // Someone still holds its sprite, but the bundle is gone: a missing sprite, reported by each instance.
  first.reset();
  ExpectError("sprite=\"pier\": there is no such sprite");
  EXPECT_EQ(built(), nullptr);
  const auto second = Package::FromBytes(TestPackage("second").Atlas("Map/atlas", {"pier"}).Bytes());
  Resources::Mount(second);
  const SpritePtr fromSecond = built();
  // fromFirst is still held, so the new sprite cannot have been given the same address by chance.
  EXPECT_NE(fromSecond, fromFirst);
  EXPECT_EQ(fromSecond, Resources::Find<Sprite>("pier"));
}

TEST_F(TemplateTest, ATemplateOfABundleIsFoundByItsPathOnlyWhileTheBundleIsMounted) {
  constexpr char PATH[] = "Prefabs/Extras/Flag";
  auto bundle =
      Package::FromBytes(TestPackage("extras").Add("template", PATH, "<node name='Flag'/>").Bytes());
  Resources::Mount(bundle);
  // Loads the file for the first time; the instance made after the release has to get it from the
  // bundle again.
  EXPECT_TRUE(Instantiate(PATH, Canvas()));
  // Its file is let go, and asked for again.
  Resources::ReleaseUnused();
  EXPECT_TRUE(Instantiate(PATH, Canvas()));
  bundle.reset();
  ExpectError("There is no template \"Prefabs/Extras/Flag\"");
  EXPECT_FALSE(Instantiate(PATH, Canvas()));
}

TEST_F(TemplateTest, AFigureWhoseRigIsMissingIsReportedOnceAndLeftOut) {
  ExpectError("Cannot load the rig Nowhere");
  // A missing rig does not fail the build. The later step and capture must not repeat the one
  // error announced.
  EXPECT_TRUE(Build("<skeleton rig='Nowhere'/>"));
  driver.Step(2);
  driver.Capture();
}

TEST_F(TemplateTest, WhileAScreenStandsOpenThePicturesThatItLeadsToAreMadeForTheFirstFrameOfTheNext) {
  // The screen that the button opens, and the rows that it makes of its own accord.
  Define("Rows/Row", R"(<image sprite="rays"/>)");
  Define("Next",
         R"(<node><Card row="Rows/Row"/><image name="Icon" sprite="screen_bg" size="540 1260"/></node>)");
  // The unknown name is reported, and the other template in the list is prepared all the same.
  ExpectError("leads to no template \"Nowhere\"");
  Build(
      R"(<node><button name="Go" size="200" color="white"><LeadsTo templates="Next Nowhere"/></button></node>)");
  Ref<Node> next;
  Named<Button>("Go").OnClick.Add(this, [&] { next = Instantiate("Next", Canvas()); });
  // Only what stands open holds it, as in the game.
  const std::weak_ptr<const Texture> rowTexture = Resources::Find<Sprite>("rays")->texture;
  // A bare pointer, so that the test does not keep the texture alive. It may be used only while
  // the open screen still holds the texture.
  const Texture* row = rowTexture.lock().get();
  const TexturePtr backdrop = Resources::Find<Sprite>("screen_bg")->texture;
  PicturesAhead& ahead = Service<PixelWorkers>().ahead;
  // Building the screen does not start the work yet; that takes the frames below.
  EXPECT_FALSE(ahead.Holds(*backdrop));

  // The idle part of its frames goes to the work ahead, as in the game's window.
  for (int frame = 0; frame < 600 && !(ahead.IsReady(*row) && ahead.IsReady(*backdrop)); ++frame) {
    driver.Step();
    Service<WorkAhead>().RunUntil(WorkAhead::Clock::now() + std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(ahead.IsReady(*row));
  EXPECT_TRUE(ahead.IsReady(*backdrop));

  driver.Tap("Go");
  ASSERT_TRUE(next);
  // As the window does on the processor, the first frame of the next takes a picture made ahead whole.
  struct TakeWhole {
    void operator()(Bitmap& copy, const Bitmap& bitmap, int, int) const { copy = bitmap; }
    // Chosen when the picture may be given away: its pixels are moved instead of copied.
    void operator()(Bitmap& copy, Bitmap&& bitmap) const { copy = std::move(bitmap); }
  };
  FrameBuilder builder;
  SurfaceCache<Bitmap> cache;
  // With no time allowed, this succeeds only if the backdrop is already prepared. Taking it also
  // removes it from the pictures ahead.
  EXPECT_TRUE(cache.StockAhead(builder.Build(1080, 1920), TakeWhole{},
                               SurfaceCache<Bitmap>::Clock::duration::zero()));
  EXPECT_FALSE(ahead.Holds(*backdrop));
  // The row is kept while the screen that leads to it is open. Once that closes, nothing wants it: neither
  // its picture nor its texture is held any longer.
  EXPECT_TRUE(ahead.IsReady(*row));
  // The order matters: the step carries out the destruction, the release then drops what nothing
  // uses, and the work ahead gives up the picture.
  Named("Go").Parent()->Destroy();
  driver.Step();
  Resources::ReleaseUnused();
  Service<WorkAhead>().RunAll();
  EXPECT_TRUE(rowTexture.expired());
  EXPECT_EQ(ahead.Bytes(), 0u);
}

TEST_F(TemplateTest, ABundleMountedWhileAScreenStandsOpenHasWhatItLeadsToReadAgain) {
  Define("Town", R"(<image sprite="pier"/>)");
  Build(R"(<node><LeadsTo templates="Town"/></node>)");
  // Finishes all queued work after one frame, so that what is wanted can be read without waiting.
  const auto standOpen = [&] {
    driver.Step();
    Service<WorkAhead>().RunAll();
    return Service<ScreensAhead>().Wanted();
  };
  // The sprite "pier" is in no mounted bundle yet, so there is no texture to prepare.
  EXPECT_THAT(standOpen(), testing::IsEmpty());
  const auto bundle = Package::FromBytes(TestPackage("town").Atlas("Map/atlas", {"pier"}).Bytes());
  Resources::Mount(bundle);
  EXPECT_THAT(standOpen(), testing::ElementsAre(Resources::Find<Sprite>("pier")->texture));
}

TEST_F(TemplateTest, TheSoundsThatAScreenLeadsToAreHeldWhileItStandsOpen) {
  Define("Match", "<node/>");
  const Ref<Node> screen = Build(R"(<node><LeadsTo templates="Match" sounds="theme"/></node>)");
  // Releases unused resources at the end, so a sound that survives this is held by something.
  const auto standOpen = [&] {
    driver.Step();
    Service<WorkAhead>().RunAll();
    Resources::ReleaseUnused();
  };
  // Its bundle comes while the screen stands open.
  standOpen();
  const auto bundle = Package::FromBytes(TestPackage("music").Sound("Music/theme", 0.5f).Bytes());
  Resources::Mount(bundle);
  standOpen();
  // Weak, so that the test does not hold the clip itself. Find may have loaded it just now, hence
  // the further release before the check.
  const std::weak_ptr<const AudioClip> theme = Resources::Find<AudioClip>("theme");
  Resources::ReleaseUnused();
  EXPECT_FALSE(theme.expired());

  screen->Destroy();
  standOpen();
  // The bundle is still mounted, so it is the closing of the screen that lets the clip go.
  EXPECT_TRUE(theme.expired());
}

}  // namespace
}  // namespace velmora
