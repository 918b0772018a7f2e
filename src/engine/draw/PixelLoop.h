#pragma once

/// Marks a loop over millions of pixels. The sanitizers would make it slow enough to dominate the play tests.
#define VELMORA_PIXEL_LOOP __attribute__((no_sanitize("address", "undefined")))
