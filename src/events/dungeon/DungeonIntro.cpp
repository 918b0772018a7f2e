// The comics that lead into the dungeon event, and its start on the server.

#include "core/resources/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "dialog/comics/UIComicsElement.h"
#include "engine/templates/Template.h"
#include "events/dungeon/DungeonEventEntry.h"
#include "events/dungeon/DungeonRules.h"
#include "events/hub/UIMainMenuController.h"
#include "events/hub/UIMainMenuWindow.h"
#include "server/NewServerManager.h"

namespace velmora {
namespace {

constexpr int PAGE_ORDER = 1000;
// One above the pages, so that the first page can be laid while the foreword still covers it.
constexpr int FOREWORD_ORDER = PAGE_ORDER + 1;
/// Seconds until the first page is laid beneath the foreword.
constexpr float FIRST_PAGE_DELAY = 2;

}  // namespace

void DungeonEventEntry::ShowDungeonEventIntro(std::shared_ptr<DungeonEventInfo> event) {
  SoundManager::Instance().PlayMusic("dungeon_event_map");
  Server().SendEvent(AnalyticStartDungeonEventIntro{{.title = event->Title}});

  // A shared holder, because the delayed tween fills it after the callbacks below have copied
  // their captures. A plain Ref would be copied while still empty.
  const auto firstPage = std::make_shared<Ref<UIComicsElement>>();
  const Tween layFirstPage = tween::After(FIRST_PAGE_DELAY, this, [this, firstPage] {
                               *firstPage = MakeComics("de_comics_intro_1", PAGE_ORDER);
                             }).InRealTime();

  // The steps are declared in reverse, since each captures the one that follows it. They play as
  // foreword, first page, second page, start.
  const auto start = [this, event] { StartEvent(event); };
  const auto playSecondPage = [=, this] { Play(MakeComics("de_comics_intro_2", PAGE_ORDER), {this, start}); };
  const auto playFirstPage = [=, this] {
    layFirstPage.Complete();  // A quick reader does not wait for it.
    // For a reader who closes the foreword after 1 second, the holder would still be empty without
    // the completed tween, and Play would skip to the second page.
    Play(*firstPage, {this, playSecondPage});
  };
  Play(MakeComics("de_comics_intro_text", FOREWORD_ORDER), {this, playFirstPage});
}

// Goes on only if the record captured when the intro began is still the first open event. The
// pointers are compared, not the ids.
void DungeonEventEntry::StartEvent(std::shared_ptr<DungeonEventInfo> event) {
  // It may have ended while the player was reading.
  if (event != OpenDungeonEvent()) return controller->PlayMapMusic();
  if (!IsOnDungeonMap()) ChangeMap(*event);

  // The last page and its analytics wait for the server to accept the start; after a failure
  // neither comes.
  const auto playLastPage = [this, event] {
    Server().SendEvent(AnalyticCompleteDungeonEventIntro{{.title = event->Title}});
    Play(MakeComics("de_comics_intro_final", PAGE_ORDER), {});
  };
  Server()
      .StartDungeonEvent(event->Id, {this, playLastPage})
      .OnFailure(this, &DungeonEventEntry::LeaveDungeonMap);
}

Ref<UIComicsElement> DungeonEventEntry::MakeComics(const std::string& id, int order) {
  const auto comics = Instantiate<UIComicsElement>(TemplateById(id), controller->Window()->GetNode());
  if (comics) comics->GetNode().sortingOrder = order;
  return comics;
}

// When there are no comics to show, the next step runs at once, so a page that could not be made
// does not halt the chain.
void DungeonEventEntry::Play(Ref<UIComicsElement> comics, Callback<> onEnd) {
  playingComics = comics;
  comics ? comics->Init(std::move(onEnd)) : onEnd();
}

}  // namespace velmora
