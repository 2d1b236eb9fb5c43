#pragma once
// A printed document written as a PDF file: a drawing context whose pages are
// the pages of the file, driven as a printer is (StartDoc, StartPage, EndPage,
// EndDoc). Its device units are dots of the chosen resolution.

#include "win/painting/CDC.h"

#include <memory>
#include <string>

namespace win {

constexpr int SP_ERROR = -1;

class CPdfDocument : public CDC {
public:
    CPdfDocument();
    ~CPdfDocument() override;

    // Page size in millimetres and resolution in dots per inch; before StartDoc (A4 portrait, 600 dpi by default).
    void SetPage(double widthMillimetres, double heightMillimetres, int dotsPerInch = 600);

    // Greater than zero on success, SP_ERROR when the file cannot be written.
    int StartDoc(const std::string& path, const std::string& title = std::string());
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    bool IsOpen() const;

private:
    struct Writer;

    std::unique_ptr<Writer> m_writer;
    std::string m_path;
    double m_widthMillimetres = 210.0;
    double m_heightMillimetres = 297.0;
    int m_dotsPerInch = 600;
    int m_pages = 0;
    bool m_pageOpen = false;
};

} // namespace win
