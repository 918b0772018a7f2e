#include "Desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Bench.h"
#include "app/Game.h"
#include "app/boot/MainInterface.h"
#include "engine/testing/Driver.h"

namespace velmora::bench {
namespace {

constexpr int DISPLAY_WIDTH = 1920;
constexpr int DISPLAY_HEIGHT = 1080;
constexpr int BYTES_PER_PIXEL = 4;

/// Has the kernel forget what it holds in memory of the files in a folder, once they are on the disk, so
/// that they are read from there as after a restart of the machine.
void DropFromMemory(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const int file = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    const bool isDropped =
        file >= 0 && fsync(file) == 0 && posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED) == 0;
    if (file >= 0) close(file);
    if (!isDropped) throw std::runtime_error("Cannot drop " + entry.path().string() + " from memory");
  }
}

}  // namespace

Process::Process(std::vector<std::string> command) {
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0 || (id = fork()) < 0)
    throw std::runtime_error("Cannot start " + command[0]);
  if (id == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(ends[1], STDOUT_FILENO);
    dup2(ends[1], STDERR_FILENO);
    execvp(arguments[0], arguments.data());
    _exit(EXIT_FAILURE);
  }
  close(ends[1]);
  output = fdopen(ends[0], "r");
}

Process::~Process() {
  kill(id, SIGTERM);
  while (std::fgetc(output) != EOF) continue;
  std::fclose(output);
  waitpid(id, nullptr, 0);
}

std::string Process::WaitForLine(std::string_view part) {
  for (char text[1024]; std::fgets(text, sizeof text, output);) {
    const std::string line(text, std::strcspn(text, "\n"));
    if (line.find(part) != line.npos) return line;
  }
  throw std::runtime_error(Format("A program has ended without printing \"{0}\"", part));
}

Desktop::Desktop()
    : server({"Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-fbdir", folder.path, "-screen",
              "0", Format("{0}x{1}x24", DISPLAY_WIDTH, DISPLAY_HEIGHT)}) {
  std::string number;
  while (!ParseInt(number)) number = server.WaitForLine("");
  setenv("DISPLAY", (":" + number).c_str(), true);
  setenv("SDL_VIDEODRIVER", "x11", true);
  setenv("SDL_AUDIODRIVER", "dummy", true);
}

std::string Desktop::Glance() const {
  constexpr int PIXELS = 64;
  // The file is a header and then the rows.
  std::ifstream screen(folder.path / "Xvfb_screen0", std::ios::binary);
  screen.seekg(-(DISPLAY_HEIGHT / 2 * DISPLAY_WIDTH + DISPLAY_WIDTH / 2) * BYTES_PER_PIXEL, std::ios::end);
  std::string bytes(PIXELS * BYTES_PER_PIXEL, '\0');
  screen.read(bytes.data(), std::ssize(bytes));
  return bytes;
}

ReturningPlayer::ReturningPlayer(const std::string& sampleSave) {
  RunApart([&] {
    Engine engine(ForEngine());
    Driver driver;
    Game game({.server = {.SavePath = SaveFile(), .SampleSaveName = sampleSave, .Seed = 1}});
    game.Boot();
    driver.WaitUntil([] { return MainInterface::Instance().HasArrived(); }, "the first screen");
    driver.Wait(1);
  });
  // Written just now, the bundles would be read back from memory, and a cold start would not be one.
  DropFromMemory(folder.path);
}

}  // namespace velmora::bench
