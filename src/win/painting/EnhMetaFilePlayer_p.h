#pragma once
// Plays the bytes of an enhanced metafile on a drawing context, its frame
// stretched onto a rectangle: the records of drawing, objects, states,
// mapping and clipping by rectangle; other records are passed over. A
// metafile that only carries a Windows metafile in the platform's comment
// record plays that instead.

#include "win/painting/MetaFileCanvas_p.h"
#include "win/painting/MetaFileRecord_p.h"

#include <string>

namespace win {

class EnhMetaFilePlayer {
public:
    // FALSE when the bytes hold no header of an enhanced metafile.
    static BOOL Play(CDC& dc, const std::string& bytes, const RECT& target);

private:
    explicit EnhMetaFilePlayer(MetaFileCanvas& canvas);

    void PlayRecord(DWORD type, const MetaFileRecord& record);
    // Each takes its own copy of the record, whose short mark is then its own.
    bool PlayLine(DWORD type, MetaFileRecord record);
    bool PlayShape(DWORD type, MetaFileRecord record);
    bool PlayState(DWORD type, MetaFileRecord record);
    bool PlayObject(DWORD type, MetaFileRecord record);
    void PlayPicture(DWORD type, MetaFileRecord record);
    void PlayText(DWORD type, const MetaFileRecord& record);
    void PlayBlt(DWORD type, const MetaFileRecord& record);
    void PlayStretchDib(const MetaFileRecord& record);

    MetaFileCanvas& m_canvas;
    MetaFileObjects m_objects;
};

} // namespace win
