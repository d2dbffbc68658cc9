#include "platform/window_size_file.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lk {

namespace {

constexpr int32_t kLargestSide = 16384;
// A line longer than this is not ours.
constexpr std::streamsize kLongestLine = 64;

// "<width>x<height>", both from 1 to kLargestSide, nothing more.
bool ParseSize(const std::string& text, Size& size) {
  const char* const end = text.data() + text.size();
  int32_t width = 0;
  int32_t height = 0;
  auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
  if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return false;
  auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
  if (heightError != std::errc() || afterHeight != end) return false;
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return false;
  size = Size{width, height};
  return true;
}

std::string SizeText(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

std::optional<WindowSizeRecord> ReadWindowSize(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  char line[kLongestLine + 1] = {};
  file.getline(line, sizeof line);
  if (file.fail()) return std::nullopt;
  std::istringstream words(line);
  std::string mode;
  std::string window;
  std::string more;
  if (!(words >> mode >> window) || (words >> more)) return std::nullopt;
  WindowSizeRecord record;
  if (!ParseSize(mode, record.mode) || !ParseSize(window, record.window)) return std::nullopt;
  return record;
}

bool WriteWindowSize(const std::string& path, const WindowSizeRecord& record) {
  const std::string temporary = path + ".new";
  {
    std::ofstream file(temporary, std::ios::trunc);
    file << SizeText(record.mode) << " " << SizeText(record.window) << "\n";
    file.close();
    if (!file) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (!error) return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace lk
