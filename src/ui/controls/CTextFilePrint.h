#pragma once
// Prints a text file page by page on A4 paper in a fixed-pitch font: a
// fixed number of lines per page, 10 mm from the left and top edges, with
// no header or footer. The lines are counted once, when the printer is made.

#include "ui/controls/CPrint.h"
#include "win/io/TextModeFile.h"

#include <string>

class CTextFilePrint : public CPrint {
public:
    // Fewer than one line per page counts as one.
    CTextFilePrint(const std::string& path, int linesPerPage, BOOL landscape);
    ~CTextFilePrint() override;

    void OnPrepareDC(win::CDC* dc, win::CPrintInfo* info) override;
    BOOL OnPreparePrinting(win::CPrintInfo* info) override;
    void OnBeginPrinting(win::CDC* dc, win::CPrintInfo* info) override;
    void OnPrint(win::CDC* dc, win::CPrintInfo* info) override;
    void OnEndPrinting(win::CDC* dc, win::CPrintInfo* info) override;

private:
    win::TextModeFile m_file;
    std::string m_path;
    int m_pageIndex = 0;
    BOOL m_landscape = FALSE;
    int m_lineCount = 0;
    int m_linesPerPage = 1;
    int m_lineHeight = 0;
    BOOL m_printing = FALSE;
};
