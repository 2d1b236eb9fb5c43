#pragma once
// Plays a Windows metafile (its 18-byte header and 16-bit records) on a
// drawing context: its window is mapped onto the frame of the enhanced
// metafile that carries it, and that onto the rectangle. The records of
// drawing, objects, states, mapping and clipping by rectangle are played,
// others passed over.

#include "win/painting/MetaFileCanvas_p.h"
#include "win/painting/MetaFileRecord_p.h"

#include <string_view>

namespace win {

class WinMetaFilePlayer {
public:
    static constexpr std::size_t kHeaderSize = 18;

    // The bytes begin with the header of a Windows metafile.
    static bool IsWinMetaFile(std::string_view bytes);
    static void Play(CDC& dc, std::string_view bytes, const MetaFileMapping::Placement& placement);

private:
    explicit WinMetaFilePlayer(MetaFileCanvas& canvas);

    // Each takes its own copy of the record, whose short mark is then its own.
    void PlayRecord(WORD function, MetaFileRecord record);
    bool PlayLine(WORD function, MetaFileRecord record);
    bool PlayShape(WORD function, MetaFileRecord record);
    bool PlayState(WORD function, MetaFileRecord record);
    bool PlayObject(WORD function, MetaFileRecord record);
    void PlayPicture(WORD function, MetaFileRecord record);
    void PlayText(WORD function, const MetaFileRecord& record);
    void PlayDib(WORD function, const MetaFileRecord& record);

    MetaFileCanvas& m_canvas;
    MetaFileObjects m_objects;
};

} // namespace win
