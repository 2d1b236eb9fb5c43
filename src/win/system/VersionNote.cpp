/*
 * Looks up a text by name in a note section of an ELF file. The section is found through the
 * file's section headers and read whole, then the note's header is checked and its zero-terminated
 * names and values are walked in pairs. A file that cannot be read or fails a check counts as
 * having no version information.
 */
#include "win/system/VersionNote.h"

#include "win/text/Cp932.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace win {
namespace {

constexpr const char* kSectionName = ".note.zmo.version";
constexpr const char* kNoteName = "ZMO";

bool ReadAt(std::ifstream& file, std::uint64_t offset, void* target, std::size_t size)
{
    file.seekg(std::streamoff(offset));
    file.read(static_cast<char*>(target), std::streamsize(size));
    return bool(file);
}

// The bytes of the named section of a 64-bit ELF file, or nothing.
std::vector<char> SectionBytes(const std::string& path, const char* wanted)
{
    std::ifstream file(Cp932ToUtf8(path), std::ios::binary);
    Elf64_Ehdr header {};
    // The index check also turns away a file without section headers, where both numbers are 0.
    if (!file || !ReadAt(file, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr)
        || header.e_shstrndx >= header.e_shnum)
        return {};
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(file, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        return {};
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    // The extra zero byte ends the last name even when the table in the file does not, so strcmp
    // stays inside the buffer.
    std::vector<char> nameTable(names.sh_size + 1, '\0');
    if (!ReadAt(file, names.sh_offset, nameTable.data(), names.sh_size))
        return {};
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= names.sh_size || std::strcmp(&nameTable[section.sh_name], wanted) != 0)
            continue;
        std::vector<char> bytes(section.sh_size);
        if (section.sh_type == SHT_NOBITS || !ReadAt(file, section.sh_offset, bytes.data(), bytes.size()))
            return {};
        return bytes;
    }
    return {};
}

} // namespace

VersionLookup ReadVersionString(const std::string& path, const std::string& name, std::string& value)
{
    const std::vector<char> bytes = SectionBytes(path, kSectionName);
    constexpr std::size_t kHead = 3 * sizeof(std::uint32_t);
    if (bytes.size() < kHead + 4)
        return VersionLookup::NoVersionInformation;
    std::uint32_t sizes[3];
    std::memcpy(sizes, bytes.data(), kHead);
    // The name is padded to a multiple of four: a size of 4 stays 4, while 5 would take 8.
    const std::size_t nameSize = (sizes[0] + 3) & ~std::size_t(3);
    // The four bytes compared are the three letters and their terminating zero.
    if (sizes[0] != 4 || std::memcmp(bytes.data() + kHead, kNoteName, 4) != 0
        || kHead + nameSize + sizes[1] > bytes.size())
        return VersionLookup::NoVersionInformation;
    const char* entry = bytes.data() + kHead + nameSize;
    const char* end = entry + sizes[1];
    while (entry < end && *entry != '\0') {
        // strnlen stops at the note's end, so a text without its zero is cut there. For A, zero,
        // b, zero the key is at 0, the value at 2 and the next pair at 4.
        const std::string key(entry, strnlen(entry, std::size_t(end - entry)));
        const char* text = entry + key.size() + 1;
        if (text >= end)
            break;
        const std::string found(text, strnlen(text, std::size_t(end - text)));
        // A match with an empty value does not count, and the search goes on to later pairs.
        if (key == name && !found.empty()) {
            value = found;
            return VersionLookup::Found;
        }
        entry = text + found.size() + 1;
    }
    return VersionLookup::NameNotFound;
}

} // namespace win
