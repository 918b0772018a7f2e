#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/base/Callback.h"
#include "engine/draw/BitmapPool.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/PixelWorkers.h"

namespace velmora {

/// A renderer's own copies of surfaces: those of the frame that it draws, and the most recent of the others.
template <class Copy>
class SurfaceCache {
 public:
  using Clock = std::chrono::steady_clock;

  /// How much is kept beyond what the frame needs, so that a blink or a closed popup costs no decoding.
  static constexpr std::size_t SPARE_BYTES = 8 << 20;
  /// Pictures prepared on other threads wait to be put in up to so many bytes, the first of them aside.
  static constexpr std::size_t MAX_BYTES_AHEAD = 4 << 20;
  /// A budget that waits for every picture.
  static constexpr Clock::duration UNLIMITED = Clock::duration::max();
  /// A smaller new picture is prepared on a worker before the large ones, and the frame waits for it while
  /// half its time lasts, so that it mostly comes with the frame that first shows it. Its decoding reads the
  /// disk, which may be slow to answer while other programs write, and then the frame goes on without it.
  static constexpr int MIN_PIXELS_AHEAD = 400 * 400;
  /// A large picture is put in a band of rows at a time, of about this many bytes.
  static constexpr int BAND_BYTES = 1 << 20;

  /// Makes the copies that the frame lacks. `fill(copy, bitmap)` puts a prepared bitmap into a copy, which is
  /// an empty one or that of the texture's last revision. Where `fill(copy, patch)` takes a `SurfacePatch`
  /// too, the copy of a texture that tells what has changed is only patched, and is filled whole where that
  /// call is false.
  template <class Fill>
  void Stock(const DrawList& list, Fill fill) {
    ++frame;
    // Copies on their way are made at once.
    std::erase_if(jobs, [&](Job& job) {
      if (!job.isGrowing) return false;
      if (job.result.valid()) job.result.wait();
      MakeGrowingHere(job, false);
      return true;
    });
    std::vector<Surface> lacking;
    std::vector<Changed> changed;
    for (const DrawList::Batch& batch : list.Batches()) {
      Entry& entry = Mark(batch);
      if (entry.isPending || (entry.isReady && entry.revision == batch.revision)) continue;
      const unsigned since = std::exchange(entry.revision, batch.revision);
      const bool isPatched = IsPatched<Fill>(batch.surface);
      if (isPatched) changed.push_back({batch.surface, entry.isReady ? since : 0, !entry.isReady, &entry});
      entry.isReady = true;
      if (!isPatched) lacking.push_back(batch.surface);
    }
    Keep(list);
    PutChanges(changed, fill, lacking);
    PrepareSurfaces(lacking, [&](const Surface& surface, const Bitmap& bitmap) {
      Entry& entry = entries.at(KeyOf(surface));
      entry.bytes = bitmap.pixels.size();
      fill(entry.copy, bitmap);
    });
    // Only now, so that no entry of this frame can go while it is being filled.
    Trim();
  }

  /// Does what `Stock` does without holding up the caller: a large new picture is prepared on other threads
  /// and put in over later calls, a band at a time, while this one spends about `budget` on that.
  /// `put(copy, bitmap, firstRow, rows)` puts in a band, the first of them into an empty copy. Where `put`
  /// also takes `(copy, Bitmap&&)`, a bitmap prepared ahead is handed over whole in that way instead, when
  /// it holds no more memory than it needs. Patches are put in as `Stock` puts them, at once, but for the
  /// first copy of a texture that grows at a halving or in a tone that it has not been drawn in before, where
  /// it has a copy in another: that copy stands in for it, and it is prepared on another thread from a
  /// snapshot of the texture and put in as a large picture is. A small new picture is waited for while half
  /// of `budget` lasts, but never decoded here. True when every surface of the frame is ready or stood in
  /// for.
  template <class Put>
  bool StockAhead(const DrawList& list, Put put, Clock::duration budget) {
    const Clock::time_point start = Clock::now();
    ++frame;
    std::vector<Surface> lacking, small;
    std::vector<Changed> changed;
    std::map<const Texture*, Job*> started;
    std::map<const Texture*, std::pair<Job*, TexturePtr>> growingNow;
    // A new copy of a texture that grows is made on a worker from a snapshot of it, where one of another look
    // can stand in meanwhile.
    const auto growAhead = [&](const Surface& surface, Entry& entry) {
      if (budget == UNLIMITED || entry.isMadeHere || !surface.texture->snapshot || !PixelWorkers::Find())
        return false;
      const std::optional<Look> standIn = StandInFor(surface);
      if (!standIn) return false;
      auto& [job, snapshot] = growingNow[surface.texture.get()];
      if (!job) {
        Guarded([&] { snapshot = surface.texture->snapshot(); });
        if (!snapshot) return false;
        // Put in before the pictures that wait for their turn, since a copy stands in meanwhile.
        job = &jobs.emplace_front(Job{surface.texture});
        job->isGrowing = true;
      }
      job->surfaces.push_back(surface);
      job->bytes += BytesOf(surface);
      entry.isPending = true;
      entry.standIn = standIn;
      entry.revision = snapshot->revision;
      return true;
    };
    const auto goAhead = [&](const Surface& surface, Entry& entry, bool isSmall) {
      entry.isPending = true;
      Job*& job = started[surface.texture.get()];
      if (!job && isSmall) {
        // Before those that wait for their turn, since the frame waits for it.
        const auto firstWaiting = std::ranges::find_if(jobs, [](const Job& one) { return !one.IsStarted(); });
        job = &*jobs.insert(firstWaiting, Job{surface.texture});
        job->isSmall = true;
      }
      if (!job) job = &jobs.emplace_back(Job{surface.texture});
      job->surfaces.push_back(surface);
      job->bytes += BytesOf(surface);
    };
    for (const DrawList::Batch& batch : list.Batches()) {
      Entry& entry = Mark(batch);
      if (entry.standIn) {
        RefreshStandIn(batch, entry, changed);
        continue;
      }
      if (entry.isPending || (entry.isReady && entry.revision == batch.revision)) continue;
      const Surface& surface = batch.surface;
      const unsigned since = std::exchange(entry.revision, batch.revision);
      if (IsPatched<Put>(surface)) {
        if (!entry.isReady && growAhead(surface, entry)) {
          RefreshStandIn(batch, entry, changed);
          continue;
        }
        changed.push_back({surface, entry.isReady ? since : 0, !entry.isReady, &entry});
      } else if (entry.isReady || !surface.texture || !surface.texture->isSteady) {
        lacking.push_back(surface);
      } else if (surface.texture->width * surface.texture->height < MIN_PIXELS_AHEAD) {
        small.push_back(surface);
      } else {
        goAhead(surface, entry, false);
        continue;
      }
      entry.isReady = true;
    }
    Keep(list);
    StartGrowing(growingNow);
    DropUnwanted();
    const auto putWhole = [&](const Surface& surface, Bitmap& bitmap) {
      Entry& entry = entries.at(KeyOf(surface));
      const Clock::time_point putting = Clock::now();
      entry.bytes = bitmap.pixels.size();
      if (!Adopt(put, entry.copy, bitmap)) put(entry.copy, std::as_const(bitmap), 0, bitmap.height);
      decoding -= Clock::now() - putting;
    };
    PutChanges(changed, put, lacking);
    Decode([&] { PrepareSurfaces(lacking, putWhole); });
    // Small new pictures are made here only when the frame waits for everything anyway.
    for (const Surface& surface : small) {
      if (budget == UNLIMITED) {
        Decode([&] { PrepareSurfaces(std::span(&surface, 1), putWhole); });
      } else {
        Entry& entry = entries.at(KeyOf(surface));
        entry.isReady = false;
        goAhead(surface, entry, true);
      }
    }
    do {
      StartJobs(std::is_invocable_v<Put&, Copy&, Bitmap&&>);
      if (budget != UNLIMITED) WaitForSmall(start + budget / 2);
      PutFinished(put, budget == UNLIMITED ? std::nullopt : std::optional(start + budget));
    } while (budget == UNLIMITED && !jobs.empty());
    const bool isReady = std::ranges::all_of(
        list.Batches(), [&](const DrawList::Batch& batch) { return Find(batch.surface) != nullptr; });
    // Only now, so that no entry of this frame can go while it is being filled.
    Trim();
    return isReady;
  }

  /// For a surface of the frame that was stocked last.
  const Copy& Get(const Surface& surface) const { return entries.at(KeyOf(surface)).copy; }
  /// The copy that a surface of a frame that was stocked ahead is drawn from: its own, or while that is on
  /// its way, the one that stands in for it. Null while neither is ready.
  const Copy* Find(const Surface& surface) const {
    const auto found = entries.find(KeyOf(surface));
    if (found == entries.end()) return nullptr;
    const Entry& entry = found->second;
    if (!entry.standIn) return IsWhole(entry) ? &entry.copy : nullptr;
    const auto standIn = entries.find({surface.texture.get(), entry.standIn->first, entry.standIn->second});
    return standIn != entries.end() && IsWhole(standIn->second) ? &standIn->second.copy : nullptr;
  }
  /// Whether a surface of a frame that was stocked ahead has its own copy ready. Where another stood in for
  /// it, the frame in which it is ready differs from the one before where it lies.
  bool IsReady(const Surface& surface) const {
    const auto found = entries.find(KeyOf(surface));
    return found != entries.end() && IsWhole(found->second);
  }
  /// Whether copies stand in for others that are on their way, so that it is to be stocked again, and the
  /// frame drawn again, although the frame has not changed.
  bool IsStandingIn() const { return std::ranges::any_of(jobs, &Job::isGrowing); }

  /// Whether it keeps a copy of some surface of the texture, or is preparing one.
  bool Holds(const Texture& texture) const {
    const auto found = entries.lower_bound(Key{&texture, Surface::Tone{}, std::numeric_limits<int>::min()});
    return found != entries.end() && std::get<const Texture*>(found->first) == &texture &&
           !found->second.texture.expired();
  }

  /// The time that the caller has spent decoding and preparing pictures, or waiting for those that other
  /// threads prepare, since the last call; putting them in is not counted.
  Clock::duration TakeDecoding() { return std::exchange(decoding, {}); }

  /// Waits for the pictures that are being prepared, and forgets all.
  void Clear() {
    // The workers are preparing the surfaces of a job in place.
    for (Job& job : jobs) {
      if (job.result.valid()) job.result.wait();
    }
    jobs.clear();
    entries.clear();
  }

  ~SurfaceCache() { Clear(); }

 private:
  using Key = std::tuple<const Texture*, Surface::Tone, int>;
  /// The tone and the halvings of a surface.
  using Look = std::pair<Surface::Tone, int>;
  struct Entry {
    std::weak_ptr<const Texture> texture;
    /// That of the copy, or of the one on its way.
    unsigned revision = 0;
    /// Whether the copy is whole.
    bool isReady = false;
    /// Whether a copy of the first revision is being prepared ahead.
    bool isPending = false;
    /// While it is being prepared so, of a texture that grows: the look of the copy that stands in.
    std::optional<Look> standIn;
    /// Whether a new copy is prepared at once, since preparing it on another thread failed.
    bool isMadeHere = false;
    long lastDrawn = 0;
    std::size_t bytes = 0;
    Copy copy;
  };
  /// The surfaces of one texture, prepared ahead together and then put in band by band.
  struct Job {
    TexturePtr texture;
    std::vector<Surface> surfaces;
    std::size_t bytes = 0;
    std::future<std::vector<Bitmap>> result;
    /// Why the texture could not be decoded, for surfaces that needed it.
    std::exception_ptr failure;
    std::vector<Bitmap> bitmaps;
    /// How far the putting has come.
    std::size_t surface = 0;
    int row = 0;
    /// Whether it makes new copies of a texture that grows, from a snapshot of it, while others stand in.
    bool isGrowing = false;
    /// Whether it is of a small picture, which the frame waits for a moment, and which takes too little
    /// memory to wait for the bytes of others.
    bool isSmall = false;

    bool IsStarted() const { return result.valid() || !bitmaps.empty(); }
  };

  /// A surface whose copy is of an earlier revision of its texture, or that has none yet.
  struct Changed {
    Surface surface;
    unsigned since = 0;
    bool isFresh = false;
    Entry* entry = nullptr;
  };

  /// Whether the copy of a surface whose texture has changed, or a new one, is made by patches of only what
  /// has changed: a new page of glyphs holds little, and the first copy of one that has grown is as little
  /// work as any other.
  template <class Put>
  static bool IsPatched(const Surface& surface) {
    if constexpr (std::is_invocable_r_v<bool, Put&, Copy&, const SurfacePatch&>) {
      return surface.texture && surface.texture->changedSince;
    }
    return false;
  }

  /// Patches the copies of surfaces whose textures have changed in parts, each texture's from one
  /// preparation of what has changed since the earliest revision of its copies, and its new copies from
  /// another. Those that cannot take it join `whole`, to be prepared whole.
  template <class Put>
  void PutChanges(std::vector<Changed>& changed, Put& put, std::vector<Surface>& whole) {
    // New copies take all that a texture holds, and the others no more than its latest changes.
    const auto groupOf = [](const Changed& one) { return std::pair(one.surface.texture.get(), one.isFresh); };
    std::ranges::stable_sort(changed, {}, groupOf);
    for (auto first = changed.begin(); first != changed.end();) {
      const auto last = std::find_if(first, changed.end(),
                                     [&](const Changed& one) { return groupOf(one) != groupOf(*first); });
      std::vector<Surface> surfaces;
      unsigned since = first->since;
      for (auto one = first; one != last; ++one) {
        surfaces.push_back(one->surface);
        since = std::min(since, one->since);
      }
      std::optional<std::vector<SurfacePatch>> patches;
      Decode([&] { Guarded([&] { patches = PrepareChanges(surfaces, since); }); });
      for (std::size_t i = 0; i < surfaces.size(); ++i) {
        if constexpr (std::is_invocable_r_v<bool, Put&, Copy&, const SurfacePatch&>) {
          Entry& entry = *first[static_cast<std::ptrdiff_t>(i)].entry;
          if (patches) {
            SurfacePatch& patch = (*patches)[i];
            patch.isFresh = first[static_cast<std::ptrdiff_t>(i)].isFresh;
            if (put(entry.copy, std::as_const(patch))) {
              if (patch.isFresh) entry.bytes = std::size_t{4} * patch.width * patch.height;
              continue;
            }
          }
        }
        whole.push_back(surfaces[i]);
      }
      first = last;
    }
  }

  /// The copy that can stand in for a surface of a texture that grows: one that is ready, of the same tone
  /// where one is, and the nearest in size, the larger where two are as near. A page of glyphs is white, so
  /// that a copy of another tone looks almost the same. None where there is none.
  std::optional<Look> StandInFor(const Surface& surface) const {
    std::optional<Look> best;
    const auto distance = [&](const Look& look) {
      return std::pair(look.first != surface.tone, std::abs(look.second - surface.halvings));
    };
    for (const Surface::Tone tone : {Surface::Tone::Natural, Surface::Tone::Grey, Surface::Tone::White}) {
      for (int halvings = 0; halvings <= Surface::MAX_HALVINGS; ++halvings) {
        const Surface other{surface.texture, tone, halvings};
        const auto found = entries.find(KeyOf(other));
        if (other == surface || found == entries.end() || !IsWhole(found->second) ||
            found->second.texture.lock() != surface.texture || other.UvScale() != surface.UvScale())
          continue;
        if (!best || distance({tone, halvings}) < distance(*best)) best = Look(tone, halvings);
      }
    }
    return best;
  }

  /// Brings the copy that stands in for a surface of the frame up to the frame's revision, as if the frame
  /// drew it, so that it shows every glyph that the surface's own would.
  void RefreshStandIn(const DrawList::Batch& batch, const Entry& entry, std::vector<Changed>& changed) {
    const Surface surface{batch.surface.texture, entry.standIn->first, entry.standIn->second};
    const auto found = entries.find(KeyOf(surface));
    if (found == entries.end() || !IsWhole(found->second)) return;
    Entry& standIn = found->second;
    standIn.lastDrawn = frame;
    if (standIn.revision == batch.revision) return;
    changed.push_back({surface, std::exchange(standIn.revision, batch.revision), false, &standIn});
  }

  /// Hands the new copies of textures that grow, which this frame wants, to the workers. Each is made as a
  /// new copy takes all that a texture holds, in a patch over a clear one, so that it comes out as that
  /// would. What is added meanwhile it takes once it is in, as the other copies do.
  static void StartGrowing(const std::map<const Texture*, std::pair<Job*, TexturePtr>>& started) {
    for (const auto& [texture, growing] : started) {
      const auto& [job, snapshot] = growing;
      // A texture that gave no snapshot has no job.
      if (!job) continue;
      std::vector<Surface> surfaces = job->surfaces;
      for (Surface& surface : surfaces) surface.texture = snapshot;
      job->result = PixelWorkers::Find()->Start([surfaces = std::move(surfaces)] {
        std::vector<Bitmap> copies(surfaces.size());
        std::optional<std::vector<SurfacePatch>> patches = PrepareChanges(surfaces, 0);
        for (std::size_t i = 0; patches && i < copies.size(); ++i) {
          (*patches)[i].isFresh = true;
          if (!PutPatch(copies[i], (*patches)[i])) return std::vector<Bitmap>();
        }
        return patches ? copies : std::vector<Bitmap>();
      });
    }
  }

  /// Makes those whose new copies could not be made on the workers make them at once, or, without `isFailed`,
  /// those whose copies are still on their way.
  void MakeGrowingHere(const Job& job, bool isFailed) {
    for (const Surface& surface : job.surfaces) {
      const auto found = entries.find(KeyOf(surface));
      if (found == entries.end() || !found->second.standIn) continue;
      Entry& entry = found->second;
      entry.isPending = entry.isReady = false;
      entry.standIn.reset();
      entry.isMadeHere = isFailed;
    }
  }

  static bool IsWhole(const Entry& entry) { return entry.isReady && !entry.isPending; }

  /// Does work that decodes or waits for decoding, and counts its time.
  template <class Work>
  void Decode(Work work) {
    const Clock::time_point start = Clock::now();
    work();
    decoding += Clock::now() - start;
  }

  static Key KeyOf(const Surface& surface) { return {surface.texture.get(), surface.tone, surface.halvings}; }

  static std::size_t BytesOf(const Surface& surface) {
    const int step = 1 << surface.halvings;
    return std::size_t{4} * ((surface.texture->width + step - 1) / step) *
           ((surface.texture->height + step - 1) / step);
  }

  /// Frees a copy. The memory of a picture goes back as `GiveBackBitmap` takes it, and not on this thread.
  static void LetGo(Entry& entry) {
    if constexpr (std::is_same_v<Copy, Bitmap>) GiveBackBitmap(std::move(entry.copy));
  }

  /// The entry of a surface of this frame, made afresh when its texture is another than before.
  Entry& Mark(const DrawList::Batch& batch) {
    const auto [place, isNew] = entries.try_emplace(KeyOf(batch.surface));
    Entry& entry = place->second;
    if (isNew || entry.texture.lock() != batch.surface.texture) {
      LetGo(entry);
      entry = {batch.surface.texture};
    }
    entry.lastDrawn = frame;
    return entry;
  }

  /// Counts the copies of the graphics that the frame hides as drawn.
  void Keep(const DrawList& list) {
    for (const Surface& surface : list.kept) {
      const auto place = entries.find(KeyOf(surface));
      if (place != entries.end() && place->second.texture.lock() == surface.texture)
        place->second.lastDrawn = frame;
    }
  }

  /// Forgets the jobs not yet started whose surfaces the frame no longer shows, so that a texture that the
  /// game has let go is not held, and prepared, for nothing. A surface that is wanted again goes ahead
  /// afresh.
  void DropUnwanted() {
    const auto isShown = [&](const Surface& surface) {
      const auto found = entries.find(KeyOf(surface));
      return found != entries.end() && found->second.lastDrawn == frame;
    };
    std::erase_if(jobs, [&](const Job& job) {
      if (job.IsStarted() || std::ranges::any_of(job.surfaces, isShown)) return false;
      for (const Surface& surface : job.surfaces) {
        if (const auto found = entries.find(KeyOf(surface)); found != entries.end())
          found->second.isPending = false;
      }
      return true;
    });
  }

  /// Starts jobs in order while the bytes that they bring fit, and those of small pictures at once.
  /// `isAdopted` as `StartPreparing` takes it.
  void StartJobs(bool isAdopted) {
    std::size_t ahead = 0;
    for (Job& job : jobs) {
      if (!job.IsStarted()) {
        if (!job.isSmall && ahead > 0 && ahead + job.bytes > MAX_BYTES_AHEAD) return;
        job.result = StartPreparing(job, isAdopted);
      }
      if (!job.isSmall) ahead += job.bytes;
    }
  }

  /// Waits until the small pictures that are being prepared are ready, or the time has come.
  void WaitForSmall(Clock::time_point deadline) {
    for (Job& job : jobs) {
      if (job.isSmall && job.result.valid()) Decode([&] { job.result.wait_until(deadline); });
    }
  }

  /// Prepares the surfaces on a pixel worker. Without a running engine there are none, and they are prepared
  /// at once; so is a picture that was made ahead in the one form wanted, since nothing is left to do. Where
  /// the pictures are to be adopted as copies, the worker gives each memory of its own size, so that the
  /// game's thread takes it whole rather than copy it band by band. A small picture, which the frame waits
  /// for, goes before the work of others.
  static std::future<std::vector<Bitmap>> StartPreparing(Job& job, bool isAdopted) {
    const std::vector<Surface>& surfaces = job.surfaces;
    PixelWorkers* workers = PixelWorkers::Find();
    const auto isWhole = [](const Surface& surface) {
      return surface.tone == Surface::Tone::Natural && surface.halvings == 0;
    };
    const bool isMadeAhead = workers && std::ranges::all_of(surfaces, isWhole) &&
                             workers->ahead.IsReady(*surfaces.front().texture);
    if (workers && !isMadeAhead) {
      return workers->Start(
          [&job, isAdopted] {
            std::vector<Bitmap> bitmaps = PrepareTogether(job.surfaces, &job.failure);
            if (isAdopted) std::ranges::for_each(bitmaps, MakeSnug);
            return bitmaps;
          },
          job.isSmall);
    }
    std::promise<std::vector<Bitmap>> now;
    try {
      now.set_value(PrepareTogether(surfaces, &job.failure));
    } catch (...) {
      now.set_exception(std::current_exception());
    }
    return now.get_future();
  }

  /// Puts in the bands of finished jobs, one at least, until the deadline has passed. Without one it waits
  /// for every job that has started.
  template <class Put>
  void PutFinished(Put& put, std::optional<Clock::time_point> deadline) {
    bool hasPut = false;
    for (auto job = jobs.begin(); job != jobs.end() && job->IsStarted();) {
      if (job->result.valid()) {
        if (deadline && job->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
          ++job;
          continue;
        }
        Decode([&] {
          Guarded([&] { job->bitmaps = job->result.get(); });
          // The others came out all the same.
          if (job->failure) Guarded([&] { std::rethrow_exception(job->failure); });
        });
        if (job->bitmaps.size() != job->surfaces.size() && job->isGrowing) {
          MakeGrowingHere(*job, true);
          job = jobs.erase(job);
          continue;
        }
        if (job->bitmaps.size() != job->surfaces.size())
          job->bitmaps.assign(job->surfaces.size(), {1, 1, {0, 0, 0, 0}});
      }
      for (; job->surface < job->surfaces.size(); ++job->surface, job->row = 0) {
        const Surface& surface = job->surfaces[job->surface];
        Bitmap& bitmap = job->bitmaps[job->surface];
        const auto found = entries.find(KeyOf(surface));
        // A surface that was dropped meanwhile is not put in.
        Entry* entry = found != entries.end() && found->second.isPending ? &found->second : nullptr;
        const int bandRows = std::max(1, BAND_BYTES / std::max(1, bitmap.width * 4));
        if (entry && job->row == 0) {
          const std::size_t bytes = bitmap.pixels.size();
          if (Adopt(put, entry->copy, bitmap)) {
            entry->bytes = bytes;
            job->row = bitmap.height;
            hasPut = true;
          }
        }
        while (entry && job->row < bitmap.height) {
          if (hasPut && deadline && Clock::now() > *deadline) return;
          const int rows = std::min(bandRows, bitmap.height - job->row);
          put(entry->copy, bitmap, job->row, rows);
          job->row += rows;
          hasPut = true;
        }
        if (entry) {
          entry->isPending = false;
          entry->isReady = true;
          entry->standIn.reset();
          if (!bitmap.pixels.empty()) entry->bytes = bitmap.pixels.size();
        }
        GiveBackBitmap(std::move(bitmap));
      }
      job = jobs.erase(job);
    }
  }

  /// Hands a whole bitmap over to a copy that can be the bitmap itself, at no cost, where that wastes no
  /// memory. False when it is to be put in as a copy.
  template <class Put>
  static bool Adopt(Put& put, Copy& copy, Bitmap& bitmap) {
    if constexpr (std::is_invocable_v<Put&, Copy&, Bitmap&&>) {
      if (!IsSnug(bitmap)) return false;
      put(copy, std::move(bitmap));
      return true;
    }
    return false;
  }

  /// Whether a bitmap holds little more memory than its pixels need: one from the pool's blocks may hold
  /// far more, and a copy is kept for long.
  static bool IsSnug(const Bitmap& bitmap) {
    return bitmap.pixels.capacity() - bitmap.pixels.size() <= bitmap.pixels.size() / SNUG_WASTE;
  }
  static constexpr std::size_t SNUG_WASTE = 8;

  /// Drops the copies of textures that are gone, and then those that were drawn longest ago. The copies of a
  /// texture that grows, such as a page of glyphs, are kept while it lives: it is drawn again and again, each
  /// copy takes in only what is new, and one made anew takes all that the page holds.
  void Trim() {
    for (auto entry = entries.begin(); entry != entries.end();) {
      const bool isGone = std::get<const Texture*>(entry->first) && entry->second.texture.expired();
      if (isGone) LetGo(entry->second);
      entry = isGone ? entries.erase(entry) : std::next(entry);
    }
    const auto isKept = [&](const Entry& entry) {
      if (entry.lastDrawn == frame || entry.isPending) return true;
      const TexturePtr texture = entry.texture.lock();
      return texture && texture->changedSince;
    };
    std::size_t spare = 0;
    for (const auto& [key, entry] : entries) spare += isKept(entry) ? 0 : entry.bytes;
    // One on its way holds nothing yet, and is kept: a job that has put in some of its bands goes on with it.
    const auto age = [&](const auto& entry) {
      return isKept(entry.second) ? std::numeric_limits<long>::max() : entry.second.lastDrawn;
    };
    while (spare > SPARE_BYTES) {
      const auto oldest = std::ranges::min_element(entries, {}, age);
      spare -= oldest->second.bytes;
      LetGo(oldest->second);
      entries.erase(oldest);
    }
  }

  std::map<Key, Entry> entries;
  /// In the order in which the frames wanted them.
  std::list<Job> jobs;
  long frame = 0;
  Clock::duration decoding{};
};

}  // namespace velmora
