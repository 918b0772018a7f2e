#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::fuzz {

/// One kind of input from outside, and the code that reads it. It lives inside a running engine.
class Target {
 public:
  virtual ~Target() = default;

  /// Sound inputs, made of the game's real data.
  virtual std::vector<std::string> Seeds() = 0;
  /// Catches only what the game catches too: any other exception is a finding.
  virtual void Run(std::string_view input) = 0;
};

std::unique_ptr<Target> MakeReplies();
std::unique_ptr<Target> MakeRequests();
std::unique_ptr<Target> MakeBundles();
std::unique_ptr<Target> MakeTemplates();
std::unique_ptr<Target> MakeRigs();
std::unique_ptr<Target> MakeTexts();

/// Changes a whole value, member or line of JSON, XML or a table, which a change of bytes would seldom leave
/// well-formed.
void MutateStructure(std::string& text, unsigned seed);

}  // namespace velmora::fuzz
