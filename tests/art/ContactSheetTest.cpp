// Sheets to be looked at. A sprite that is named and missing is a console error, so they check that as well.
// Those of the cast are made in girls/, and those of the widgets in ui/.
#include "engine/skeleton/SkeletonView.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/SheetTest.h"

namespace velmora {
namespace {

class ContactSheetTest : public SheetTest {
 protected:
  ContactSheetTest() { Mount("main"); }

  /// Fills the cell with that piece of a template, over a caption.
  Node& Show(Node& cell, const std::string& picture, const std::string& caption) {
    const std::string name = Format("Exhibit{0}", ++exhibits);
    Service<TemplateLibrary>().Define(name, Format(R"(<node fill="4">{0}
      <text text="{1}" style="small light" fontSize="18" anchor="bottom" fillX="0" height="28"/></node>)",
                                                   picture, caption));
    return *Instantiate(name, cell);
  }

  SkeletonView& Gem(Node& cell, const std::string& skin, const std::string& caption) {
    Node& exhibit = Show(cell, R"(<node name="Gem" at="0 12"/>)", caption);
    SkeletonView& gem = exhibit.Find("Gem")->Add<SkeletonView>(Rig::Load("gem"));
    gem.Restart(skin);
    return gem;
  }

  void Pictures(std::string_view sheet, const std::vector<std::string>& ids, int columns) {
    NewSheet("ink");
    const int count = static_cast<int>(ids.size());
    for (int i = 0; i < count; ++i) {
      Show(Cell(i, columns, (count + columns - 1) / columns),
           Format(R"(<image sprite="{0}" mode="keepAspect" fill="0 0 0 28"/>)", ids[i]), ids[i]);
    }
    driver.Step();
    driver.Screenshot(sheet, SHEET_WIDTH);
  }

  int exhibits = 0;
};

TEST_F(ContactSheetTest, Gems) {
  const RigPtr rig = Rig::Load("gem");
  ASSERT_TRUE(rig);
  NewSheet("plum");
  int cell = 0;
  for (const auto& [skin, parts] : rig->skins) {
    if (skin != Rig::DEFAULT_SKIN) Gem(Cell(cell++, 4, 7), skin, skin);
  }
  driver.Step();
  driver.Screenshot("gems", SHEET_WIDTH);

  // Three stills of each animation, named under the middle one; two animations to a row.
  NewSheet("plum");
  cell = 0;
  const int rows = static_cast<int>(rig->animations.size() + 1) / 2;
  for (const auto& [name, animation] : rig->animations) {
    for (float progress : {0.2f, 0.5f, 0.8f}) {
      const char* skin = name == "BombInFlame" ? "Bomb_circle" : "Red";
      SkeletonView& gem = Gem(Cell(cell++, 6, rows), skin, progress == 0.5f ? name : "");
      gem.State().SetAnimation(0, name, false);
      gem.State().Update(progress * animation.duration);
      gem.State().Apply(gem.GetSkeleton());
    }
  }
  Time().scale = 0;
  driver.Step();
  driver.Screenshot("gems_in_motion", SHEET_WIDTH);
}

TEST_F(ContactSheetTest, Backdrops) {
  std::vector<std::string> zones, boards, maps;
  for (const char* zone :
       {"beach", "nightclub", "square", "airport", "hotel", "mall", "park", "funpark", "planetarium"}) {
    boards.push_back(Format("zone_{0}_match3_bg_middle", zones.size()));
    zones.push_back(Format("zone_{0}_bg", zone));
  }
  for (const char* light : {"morning", "day", "evening", "night"}) {
    maps.push_back(Format("new_map_{0}_0", light));
  }
  Pictures("backdrops", zones, 3);
  Pictures("backdrops_of_matches", boards, 3);
  Pictures("backdrops_of_the_map", maps, 2);
}

}  // namespace
}  // namespace velmora
