#include "win/kernel/JapaneseToolkitTexts_p.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

#include <cstring>

namespace win {

class JapaneseToolkitTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Empty for a text the table does not know: the toolkit keeps its own.
    QString translate(
        const char* context, const char* sourceText, const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

namespace {

struct ToolkitWord {
    const char* context;
    const char* source;
    const char* japanese;
};

// The contexts and source texts are the toolkit's, word for word.
constexpr ToolkitWord kToolkitWords[] = {
    { "QFileDialog", "Look in:", "ファイルの場所:" },
    { "QFileDialog", "Back", "戻る" },
    { "QFileDialog", "Go back", "前の場所に戻る" },
    { "QFileDialog", "Forward", "進む" },
    { "QFileDialog", "Go forward", "次の場所に進む" },
    { "QFileDialog", "Parent Directory", "1 つ上のフォルダー" },
    { "QFileDialog", "Go to the parent directory", "1 つ上のフォルダーに移動" },
    { "QFileDialog", "Create New Folder", "新しいフォルダーの作成" },
    { "QFileDialog", "Create a New Folder", "新しいフォルダーを作成" },
    { "QFileDialog", "List View", "一覧" },
    { "QFileDialog", "Change to list view mode", "一覧表示に切り替え" },
    { "QFileDialog", "Detail View", "詳細" },
    { "QFileDialog", "Change to detail view mode", "詳細表示に切り替え" },
    { "QFileDialog", "Sidebar", "場所の一覧" },
    { "QFileDialog", "List of places and bookmarks", "場所とブックマークの一覧" },
    { "QFileDialog", "Files", "ファイル" },
    { "QFileDialog", "Files of type:", "ファイルの種類:" },
    { "QFileDialog", "File &name:", "ファイル名(&N):" },
    { "QFileDialog", "Directory:", "フォルダー:" },
    { "QFileDialog", "Find Directory", "フォルダーの参照" },
    { "QFileDialog", "&Open", "開く(&O)" },
    { "QFileDialog", "&Save", "保存(&S)" },
    { "QFileDialog", "&Choose", "選択(&C)" },
    { "QFileDialog", "Open", "開く" },
    { "QFileDialog", "Save As", "名前を付けて保存" },
    { "QFileDialog", "&Rename", "名前の変更(&R)" },
    { "QFileDialog", "&Delete", "削除(&D)" },
    { "QFileDialog", "Show &hidden files", "隠しファイルを表示(&H)" },
    { "QFileDialog", "&New Folder", "新しいフォルダー(&N)" },
    { "QFileDialog", "New Folder", "新しいフォルダー" },
    { "QFileDialog", "Show ", "表示: " },
    { "QFileDialog", "All Files (*)", "すべてのファイル (*)" },
    { "QFileDialog", "Recent Places", "最近使った場所" },
    { "QFileDialog", "My Computer", "コンピューター" },
    { "QFileDialog", "Computer", "コンピューター" },
    { "QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 は既にあります。\n置き換えますか?" },
    { "QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
        "%1\nファイルが見つかりません。\nファイル名を確かめてください。" },
    { "QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
        "%1\nフォルダーが見つかりません。\nフォルダー名を確かめてください。" },
    { "QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
        "'%1' は書き込み禁止です。\nそれでも削除しますか?" },
    { "QFileDialog", "Are you sure you want to delete '%1'?", "'%1' を削除しますか?" },
    { "QFileDialog", "Could not delete directory.", "フォルダーを削除できません。" },
    { "QFileSystemModel", "Name", "名前" },
    { "QFileSystemModel", "Size", "サイズ" },
    { "QFileSystemModel", "Type", "種類" },
    { "QFileSystemModel", "Kind", "種類" },
    { "QFileSystemModel", "Date Modified", "更新日時" },
    { "QFileSystemModel", "My Computer", "コンピューター" },
    { "QFileSystemModel", "Computer", "コンピューター" },
    { "QAbstractFileIconProvider", "Folder", "フォルダー" },
    { "QAbstractFileIconProvider", "File Folder", "ファイル フォルダー" },
    { "QAbstractFileIconProvider", "File", "ファイル" },
    { "QAbstractFileIconProvider", "%1 File", "%1 ファイル" },
    { "QAbstractFileIconProvider", "Drive", "ドライブ" },
    { "QAbstractFileIconProvider", "Shortcut", "ショートカット" },
    { "QAbstractFileIconProvider", "Unknown", "不明" },
    { "QPlatformTheme", "OK", "OK" },
    { "QPlatformTheme", "Save", "保存" },
    { "QPlatformTheme", "Save All", "すべて保存" },
    { "QPlatformTheme", "Open", "開く" },
    { "QPlatformTheme", "&Yes", "はい(&Y)" },
    { "QPlatformTheme", "Yes to &All", "すべてはい(&A)" },
    { "QPlatformTheme", "&No", "いいえ(&N)" },
    { "QPlatformTheme", "N&o to All", "すべていいえ(&O)" },
    { "QPlatformTheme", "Abort", "中止" },
    { "QPlatformTheme", "Retry", "再試行" },
    { "QPlatformTheme", "Ignore", "無視" },
    { "QPlatformTheme", "Close", "閉じる" },
    { "QPlatformTheme", "Cancel", "キャンセル" },
    { "QPlatformTheme", "Discard", "破棄" },
    { "QPlatformTheme", "Help", "ヘルプ" },
    { "QPlatformTheme", "Apply", "適用" },
    { "QPlatformTheme", "Reset", "リセット" },
    { "QPlatformTheme", "Restore Defaults", "既定値に戻す" },
    { "QLineEdit", "&Undo", "元に戻す(&U)" },
    { "QLineEdit", "&Redo", "やり直し(&R)" },
    { "QLineEdit", "Cu&t", "切り取り(&T)" },
    { "QLineEdit", "&Copy", "コピー(&C)" },
    { "QLineEdit", "&Paste", "貼り付け(&P)" },
    { "QLineEdit", "Delete", "削除" },
    { "QLineEdit", "Select All", "すべて選択" },
    { "QWidgetTextControl", "&Undo", "元に戻す(&U)" },
    { "QWidgetTextControl", "&Redo", "やり直し(&R)" },
    { "QWidgetTextControl", "Cu&t", "切り取り(&T)" },
    { "QWidgetTextControl", "&Copy", "コピー(&C)" },
    { "QWidgetTextControl", "&Paste", "貼り付け(&P)" },
    { "QWidgetTextControl", "Delete", "削除" },
    { "QWidgetTextControl", "Select All", "すべて選択" },
};

} // namespace

QString JapaneseToolkitTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (context == nullptr || sourceText == nullptr)
        return QString();
    for (const ToolkitWord& word : kToolkitWords) {
        if (std::strcmp(word.context, context) == 0 && std::strcmp(word.source, sourceText) == 0)
            return QString::fromUtf8(word.japanese);
    }
    return QString();
}

void EnsureJapaneseToolkitTexts()
{
    static QPointer<JapaneseToolkitTexts> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || installed)
        return;
    installed = new JapaneseToolkitTexts(application);
    QCoreApplication::installTranslator(installed);
}

} // namespace win
