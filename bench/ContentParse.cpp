// How long a large content takes from its JSON text to the game's records, and how that grows with its size.
#include <malloc.h>

#include "Bench.h"
#include "core/data/StaticData.h"
#include "engine/Engine.h"
#include "engine/base/Format.h"
#include "engine/json/Json.h"
#include "wire/ContentRecords.h"

namespace velmora::bench {
namespace {

// The size of one tenth of the large content.
constexpr int GIRLS = 5;
constexpr int REPLICAS = 6'000;
constexpr int STAGES = 2'000;
constexpr int QUESTIONS = 500;
constexpr int ITEMS = 50;

constexpr int ANSWERS_PER_QUESTION = 3;
constexpr int FACTS = 12;
constexpr int OUTFITS_PER_GIRL = 4;
constexpr int RUNS = 7;

/// Every replica belongs to a girl, and her facts name the last ones, which a search would find last.
void AddGirls(SRIStaticData& content, int count) {
  const int replicas = static_cast<int>(content.replica->size());
  const int items = static_cast<int>(content.item->size());
  for (int id = 0; id < count; ++id) {
    SRIStaticDataGirl& girl = (*content.girl)[id];
    girl.name = Format("girl_{0}_name", id);
    for (int line = id; line < replicas; line += count) girl.girl_replicas[line] = {line, line};
    for (int fact = 0; fact < FACTS; ++fact) {
      girl.girl_facts[fact] = {.fact_id = fact, .replica_to_open_id = replicas - 1 - id * FACTS - fact};
    }
    for (int outfit = 0; outfit < OUTFITS_PER_GIRL; ++outfit) {
      girl.girl_outfits[outfit].item_id = items - 1 - id * OUTFITS_PER_GIRL - outfit;
    }
  }
}

std::string GenerateContent(int tenths) {
  auto content = FromJson<SRIStaticData>(R"({
    "main_balance": {"1": {}}, "ab_group_config": {}, "message": {}, "photo": {}, "gem": {}, "fact": {},
    "skill": {}, "item": {}, "zone": {}, "girl": {}, "passion_level": {}, "question": {}, "answer": {},
    "dialog_stage": {}, "quest": {}, "shop_pack": {}, "replica": {}, "cross_promo": {}})");
  const int girls = GIRLS * tenths;
  for (int id = 0; id < FACTS; ++id) (*content.fact)[id] = {id, Format("fact_{0}_title", id)};
  for (int id = 0; id < ITEMS * tenths; ++id) (*content.item)[id] = {id, Format("item_{0}_title", id)};
  for (int id = 0; id < REPLICAS * tenths; ++id)
    (*content.replica)[id] = {id, Format("dialog_replica_{0}", id)};
  for (int id = 0; id < STAGES * tenths; ++id) {
    (*content.dialog_stage)[id] = {.id = id,
                                   .old_id = Format("dialog_stage_key_{0}", id),
                                   .next_stage_id = id + 1,
                                   .parameter = Format("dialog_replica_{0};1", id),
                                   .girl_id = id % girls};
  }
  for (int id = 0; id < QUESTIONS * tenths; ++id) {
    (*content.question)[id] = {id, id % girls, Format("dialog_question_{0}", id)};
  }
  for (int id = 0; id < QUESTIONS * tenths * ANSWERS_PER_QUESTION; ++id) {
    (*content.answer)[id] = {.id = id,
                             .answer = Format("dialog_answer_{0}", id),
                             .question_id = id / ANSWERS_PER_QUESTION,
                             .is_correct = id % ANSWERS_PER_QUESTION == 0};
  }
  AddGirls(content, girls);
  return ToJson(content);
}

double MedianParseMilliseconds(int tenths) {
  const std::string text = GenerateContent(tenths);
  std::vector<double> samples;
  for (int run = 0; run < RUNS; ++run) {
    Engine engine;
    StaticData& data = StaticData::Data();
    // The game parses once, into fresh memory. Without this only the small content would fit into the pages
    // that the run before has left warm, and the two sizes would not be measured alike.
    malloc_trim(0);
    samples.push_back(Milliseconds([&] { data.ParseServerStaticData(FromJson<SRIStaticData>(text)); }));
  }
  return Percentile(samples, 0.5);
}

const Benchmark CONTENT_PARSE("content_parse", [] {
  const double tenth = MedianParseMilliseconds(1);
  const double whole = MedianParseMilliseconds(10);
  Report("content_parse_ms", whole);
  Report("content_parse_growth", whole / tenth);
});

}  // namespace
}  // namespace velmora::bench
