// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/module_file_check.h"

#include <elf.h>
#include <string.h>

#include <algorithm>
#include <cstring>

namespace lk {
namespace {

#if __SIZEOF_POINTER__ == 8
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
using Shdr = Elf64_Shdr;
using Sym = Elf64_Sym;
using Dyn = Elf64_Dyn;
// Only files of this build's word size pass, because the class byte is checked before any record
// is read with these types.
constexpr unsigned char HostClass = ELFCLASS64;
inline unsigned char SymbolBinding(unsigned char info) { return ELF64_ST_BIND(info); }
inline unsigned char SymbolType(unsigned char info) { return ELF64_ST_TYPE(info); }
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
using Shdr = Elf32_Shdr;
using Sym = Elf32_Sym;
using Dyn = Elf32_Dyn;
constexpr unsigned char HostClass = ELFCLASS32;
inline unsigned char SymbolBinding(unsigned char info) { return ELF32_ST_BIND(info); }
inline unsigned char SymbolType(unsigned char info) { return ELF32_ST_TYPE(info); }
#endif

#if defined(__x86_64__)
// This is compared with e_machine of the file's header and is also returned by HostElfMachine.
constexpr uint16_t HostMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t HostMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr uint16_t HostMachine = EM_386;
#elif defined(__arm__)
constexpr uint16_t HostMachine = EM_ARM;
#elif defined(__riscv)
constexpr uint16_t HostMachine = EM_RISCV;
#else
#error "the machine of this build is not known to the module check"
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char HostByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char HostByteOrder = ELFDATA2MSB;
#endif

// These names are only for messages; an unknown number is shown as, e.g., "machine 20".
std::string MachineName(uint16_t machine) {
  switch (machine) {
    case EM_386: return "x86 (32-bit)";
    case EM_X86_64: return "x86-64";
    case EM_ARM: return "ARM (32-bit)";
    case EM_AARCH64: return "AArch64";
    case EM_RISCV: return "RISC-V";
    case EM_PPC64: return "PowerPC 64";
    default: return "machine " + std::to_string(machine);
  }
}

// Copies of the file's records, each checked to lie inside the file.
class ElfBytes {
 public:
  explicit ElfBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  template <typename T>
  T At(uint64_t offset, const char* what) const {
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T))
      throw std::runtime_error(std::string("is damaged: its ") + what + " lies outside the file");
    T value;
    std::memcpy(&value, bytes_.data() + offset, sizeof(T));
    return value;
  }

  // The table's place, checked once: count entries of entrySize bytes from offset.
  void CheckTable(uint64_t offset, uint64_t entrySize, uint64_t count, const char* what) const {
    // The count is compared with the room divided by entrySize rather than multiplied, so a huge
    // count cannot overflow. For example, 1000 bytes, offset 936 and 56-byte entries leave room
    // for 1 entry, so a count of 2 throws.
    if (offset > bytes_.size() || (entrySize != 0 && count > (bytes_.size() - offset) / entrySize))
      throw std::runtime_error(std::string("is damaged: its ") + what + " lies outside the file");
  }

  // The NUL-terminated text at index of the string table [offset, offset + size).
  std::string Text(uint64_t offset, uint64_t size, uint64_t index) const {
    CheckTable(offset, 1, size, "string table");
    if (index >= size) throw std::runtime_error("is damaged: a symbol name lies outside its string table");
    const auto* start = reinterpret_cast<const char*>(bytes_.data() + offset + index);
    // strnlen stops at the end of the table. If no NUL is found before it, the length equals the
    // remaining bytes, and the next line throws instead of reading past the table.
    const size_t length = strnlen(start, static_cast<size_t>(size - index));
    if (length == size - index) throw std::runtime_error("is damaged: a symbol name runs past its string table");
    return std::string(start, length);
  }

 private:
  std::span<const uint8_t> bytes_;
};

// An ET_DYN file may be a position-independent program rather than a library. It counts as a
// program when it has an interpreter segment or its dynamic section has the DF_1_PIE flag.
bool IsExecutable(const ElfBytes& file, const Ehdr& header) {
  // Records are copied as this build's structs, so a different entry size would misread every
  // field after the first.
  if (header.e_phentsize != sizeof(Phdr)) throw std::runtime_error("is damaged: unexpected program header size");
  file.CheckTable(header.e_phoff, sizeof(Phdr), header.e_phnum, "program header table");
  for (uint64_t i = 0; i < header.e_phnum; ++i) {
    const auto program = file.At<Phdr>(header.e_phoff + i * sizeof(Phdr), "program header table");
    // A program interpreter makes it a program; a position-independent one says so in its flags as well.
    if (program.p_type == PT_INTERP) return true;
    if (program.p_type != PT_DYNAMIC) continue;
    // Integer division ignores a partial entry at the end of the segment.
    file.CheckTable(program.p_offset, sizeof(Dyn), program.p_filesz / sizeof(Dyn), "dynamic section");
    for (uint64_t d = 0; d < program.p_filesz / sizeof(Dyn); ++d) {
      const auto entry = file.At<Dyn>(program.p_offset + d * sizeof(Dyn), "dynamic section");
      // DT_NULL ends the dynamic array; entries after it are not looked at.
      if (entry.d_tag == DT_NULL) break;
      if (entry.d_tag == DT_FLAGS_1 && (entry.d_un.d_val & DF_1_PIE) != 0) return true;
    }
  }
  return false;
}

}  // namespace

uint16_t HostElfMachine() { return HostMachine; }

std::vector<std::string> SharedLibraryExports(std::span<const uint8_t> bytes) {
  // The magic, class and byte order are checked before the header is read, since the header's
  // layout depends on them.
  if (bytes.size() < EI_NIDENT || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0)
    throw std::runtime_error("is not an ELF file");
  if (bytes[EI_CLASS] != HostClass)
    throw std::runtime_error(std::string("is a ") + (bytes[EI_CLASS] == ELFCLASS32 ? "32" : "64") +
                             "-bit ELF file, not for this machine");
  if (bytes[EI_DATA] != HostByteOrder) throw std::runtime_error("has the byte order of another machine");
  const ElfBytes file(bytes);
  const auto header = file.At<Ehdr>(0, "ELF header");
  if (header.e_machine != HostMachine)
    throw std::runtime_error("is built for " + MachineName(header.e_machine) + ", not for " + MachineName(HostMachine));
  // ET_EXEC is always a program; ET_DYN is a program only when IsExecutable finds a program's
  // marks.
  if (header.e_type == ET_EXEC || (header.e_type == ET_DYN && IsExecutable(file, header)))
    throw std::runtime_error("is an executable program, not a shared library");
  if (header.e_type != ET_DYN)
    throw std::runtime_error("is not a shared library (ELF type " + std::to_string(header.e_type) + ")");

  if (header.e_shentsize != sizeof(Shdr)) throw std::runtime_error("is damaged: unexpected section header size");
  // The table is checked once as a whole, and each record is still read through At.
  file.CheckTable(header.e_shoff, sizeof(Shdr), header.e_shnum, "section header table");
  std::vector<std::string> exports;
  bool found = false;
  for (uint64_t i = 0; i < header.e_shnum; ++i) {
    const auto section = file.At<Shdr>(header.e_shoff + i * sizeof(Shdr), "section header table");
    // Symbols of every SHT_DYNSYM section are collected. found records that at least one such
    // section exists, even an empty one.
    if (section.sh_type != SHT_DYNSYM) continue;
    found = true;
    if (section.sh_entsize != sizeof(Sym)) throw std::runtime_error("is damaged: unexpected symbol size");
    // sh_link is the index of the section holding the symbol names, so it must name an existing
    // section header.
    if (section.sh_link >= header.e_shnum) throw std::runtime_error("is damaged: its symbols have no string table");
    const auto names = file.At<Shdr>(header.e_shoff + uint64_t{section.sh_link} * sizeof(Shdr), "section header table");
    // Integer division ignores a partial trailing symbol.
    const uint64_t count = section.sh_size / sizeof(Sym);
    file.CheckTable(section.sh_offset, sizeof(Sym), count, "dynamic symbol table");
    for (uint64_t s = 0; s < count; ++s) {
      const auto symbol = file.At<Sym>(section.sh_offset + s * sizeof(Sym), "dynamic symbol table");
      const unsigned char binding = SymbolBinding(symbol.st_info);
      const unsigned char type = SymbolType(symbol.st_info);
      // Undefined symbols are the library's imports, and local ones are not visible to a loader;
      // neither is an export.
      if (symbol.st_shndx == SHN_UNDEF) continue;
      if (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE) continue;
      // The linker's own markers (_end, __bss_start and the like) carry no type and are no interface.
      if (type == STT_NOTYPE || type == STT_SECTION || type == STT_FILE) continue;
      // st_name is an offset into the linked string table; Text checks that it lies inside that
      // table and ends there.
      exports.push_back(file.Text(names.sh_offset, names.sh_size, symbol.st_name));
    }
  }
  // A table with no qualifying symbols still returns an empty list rather than throwing.
  if (!found) throw std::runtime_error("has no dynamic symbol table");
  return exports;
}

namespace {

// The problem that stops the module from loading, or nothing; the exports are kept for the caller.
std::optional<std::string> LoadProblem(std::span<const uint8_t> bytes, std::vector<std::string>& exports) {
  try {
    // Only std::runtime_error is turned into a message; other exceptions pass to the caller.
    exports = SharedLibraryExports(bytes);
  } catch (const std::runtime_error& error) {
    return std::string(error.what());
  }
  const auto has = [&exports](std::string_view name) {
    return std::find(exports.begin(), exports.end(), name) != exports.end();
  };
  std::string missing;
  // Missing names are joined with ", " in the order of RequiredModuleExports, giving "does not
  // export A, B".
  for (const char* name : RequiredModuleExports)
    if (!has(name)) missing += (missing.empty() ? "" : ", ") + std::string(name);
  if (!missing.empty()) return "does not export " + missing;
  return std::nullopt;
}

}  // namespace

// Only load problems are reported here; exports outside the interface are not looked at.
std::optional<std::string> ModuleLoadProblem(std::span<const uint8_t> bytes) {
  std::vector<std::string> exports;
  return LoadProblem(bytes, exports);
}

std::optional<std::string> ModuleFileProblem(std::span<const uint8_t> bytes) {
  std::vector<std::string> exports;
  // Extra exports are looked for only after the file passes every load check, so a file has at
  // most one problem reported.
  if (std::optional<std::string> problem = LoadProblem(bytes, exports)) return problem;
  std::string extra;
  for (const std::string& name : exports) {
    const bool known = std::any_of(std::begin(RequiredModuleExports), std::end(RequiredModuleExports),
                                   [&](const char* n) { return name == n; }) ||
                       std::any_of(std::begin(OptionalModuleExports), std::end(OptionalModuleExports),
                                   [&](const char* n) { return name == n; });
    // Each export found in neither list is appended in the order of the dynamic symbol table.
    if (!known) extra += (extra.empty() ? "" : ", ") + name;
  }
  if (!extra.empty())
    return "exports " + extra + ", which " + (extra.find(", ") == std::string::npos ? "is" : "are") +
           " not part of the game interface";
  return std::nullopt;
}

}  // namespace lk
