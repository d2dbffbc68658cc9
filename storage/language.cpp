// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/language.h"

#include "base/log.h"
#include "storage/file_system.h"
#include "storage/number_text.h"
#include "storage/storage_error.h"
#include "storage/text_rules.h"

namespace lk {
namespace {

// The part after the first "=", or the whole line when it has none.
std::string_view ValuePart(std::string_view line) {
  // Only the first "=" splits, so "NAME=A=B" gives "A=B". A line with no "=" gives the whole line,
  // so "INDEX 3" hands "INDEX 3" itself to the number parser.
  const size_t equals = line.find('=');
  return equals == std::string_view::npos ? line : line.substr(equals + 1);
}

}  // namespace

TLanguageHeader ReadLanguageHeader(std::string_view text) {
  TLanguageHeader language;
  for (const std::string& line : SplitLines(text)) {
    // Keys are matched on the upper-cased copy so any letter case counts, while the value comes
    // from the original line so Name keeps its case.
    const std::string upper = UpperCase(line);
    const std::string_view value = TrimSpaces(ValuePart(line));
    // This is a prefix test, so any line starting with NAME, LOCALE or INDEX counts. Every such
    // line overwrites the earlier value, so the last one in the text wins.
    if (StartsWith(upper, "NAME")) {
      language.Name = std::string(StripQuotes(value));
    } else if (StartsWith(upper, "LOCALE")) {
      // LOCALE is read as hexadecimal and INDEX as decimal. A value that does not parse throws,
      // rather than keeping the default.
      const auto locale = ParseHexadecimal(value);
      if (!locale) throw EStorageError("'" + std::string(value) + "' is not a valid locale");
      language.Locale = *locale;
    } else if (StartsWith(upper, "INDEX")) {
      const auto index = ParseDecimal(value);
      if (!index) throw EStorageError("'" + std::string(value) + "' is not a valid index");
      language.Index = *index;
    }
  }
  return language;
}

TLanguage::TLanguage(const std::string& path, TZipFile* archive, bool shared) : shared_(shared), archive_(archive) {
  // When not shared, the archive argument is replaced by the package opened here, and owned_ keeps
  // it alive as long as this object.
  if (!shared) {
    owned_ = std::make_unique<TZipFile>(path);
    archive_ = owned_.get();
  }
  // This is reached only when a shared language is given no archive.
  if (archive_ == nullptr) throw EStorageError("No archive for language " + path);
  archive_->ReadFileNames(MemberNames);
  // Log->Fatal ends the program, so nothing below runs without "Strings.txt".
  if (!HasMember("Strings.txt")) Log->Fatal("Cannot find strings file in zip-file " + path);
  TMemoryStream stream;
  TSimulatorFileSystem::LoadFile(*archive_, "Strings.txt", stream);
  const auto bytes = stream.View();
  const TLanguageHeader header =
      ReadLanguageHeader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  Name = header.Name;
  Locale = header.Locale;
  Index = header.Index;
  // Only "Flag1.bmp" is looked for; when it is absent, both picture names are emptied together.
  if (!HasMember("Flag1.bmp")) {
    FlagPicture1.clear();
    FlagPicture2.clear();
  }
}

bool TLanguage::HasMember(std::string_view name) const { return ContainsName(MemberNames, name); }

}  // namespace lk
