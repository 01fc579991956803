/*
 * Gives the program's user-visible texts in English or Japanese. Each method hands a pair of
 * literals, English first, to choose(), which asks Config::lang() at that very call; nothing is
 * kept between calls. A change of language therefore shows only where a caller asks again, and a
 * QString fetched earlier stays in its old language. A new text needs both wordings here and a
 * declaration in the class.
 */
#include "pitchnote/Lang.h"

#include "pitchnote/Config.h"

namespace pitchnote {

namespace {

// Only the exact code "ja" gives Japanese; another code, an empty one or "JA" falls back to
// English. Both literals are decoded as UTF-8, so this file must stay saved and compiled as UTF-8
// or the Japanese texts come out garbled.
QString choose(const char *english, const char *japanese)
{
    return QString::fromUtf8(Config::lang() == QLatin1String("ja") ? japanese : english);
}

} // namespace

QString Lang::shareExp()
{
    // The English wording is cut into three lines by \r\n while the Japanese runs on as one, so
    // whatever shows it has to wrap the latter itself.
    return choose("When you share, edit the image data will be published on the website.\r\n"
                  "Information disclosed Browse by anyone and can be reused.\r\n"
                  "Please uncheck if you do not want to expose.",
                  "※画像をシェアすると、画像と編集データがウェブ上に公開されます。"
                  "公開された情報は誰でも自由に閲覧、再利用できます。"
                  "公開したくない場合はチェックを外してください。");
}

QString Lang::shareCheck()
{
    return choose("Share the image.", "画像をシェアする");
}

QString Lang::shareInfo()
{
    return choose("Please enter the information for sharing.",
                  "共有のための情報を入力してください。以下の情報は全て任意です。");
}

QString Lang::imageSize()
{
    return choose("Please select the type of image, the size.",
                  "画像の種類、サイズを選択してください。");
}

QString Lang::importNumber()
{
    return choose("Please enter the number.", "ナンバーを入力してください。");
}

QString Lang::importTeam()
{
    return choose("Please select a team of destination.", "インポート先のチーム");
}

QString Lang::nowProcessing()
{
    return choose("Now processing.", "只今処理しています。");
}

QString Lang::noData()
{
    return choose("It was useless because there is no data.", "データがないからダメだったよ。");
}

QString Lang::error()
{
    return choose("There was a problem. Please try again.",
                  "問題が発生したようです。もう一度試してみてください。");
}

QString Lang::complete()
{
    return choose("Complete.", "完了しました。");
}

QString Lang::sorry()
{
    return choose("Please try again. Also, please get in contact to developers.",
                  "もう一度試してみてください。また、デベロッパーにコンタクトを取ってください。");
}

QString Lang::headerShare()
{
    return choose("Share", "シェア");
}

QString Lang::headerImport()
{
    return choose("Import", "インポート");
}

QString Lang::headerUndo()
{
    return choose("Undo", "元に戻す");
}

QString Lang::headerRedo()
{
    return choose("Redo", "やり直す");
}

QString Lang::headerRemove()
{
    return choose("Remove", "削除");
}

QString Lang::footerHome()
{
    return choose("Home", "ホーム");
}

QString Lang::footerItem()
{
    return choose("Item", "アイテム");
}

QString Lang::footerEdit()
{
    return choose("Edit", "編集");
}

QString Lang::footerTeam()
{
    return choose("Team", "チーム");
}

QString Lang::footerFile()
{
    return choose("File", "ファイル");
}

QString Lang::boardName()
{
    return choose("Board", "ボード");
}

QString Lang::itemPlaced()
{
    return choose("Placed", "配置");
}

QString Lang::itemMoved()
{
    return choose("Moved", "移動");
}

QString Lang::itemRemoved()
{
    // In Japanese this equals headerRemove()'s caption, so a shown text cannot serve as a key to
    // tell the two apart.
    return choose("Removed", "削除");
}

QString Lang::itemChanged()
{
    return choose("Changed", "変更");
}

QString Lang::stepUndone()
{
    return choose("Undone", "取り消し");
}

QString Lang::stepRedone()
{
    return choose("Redone", "やり直し");
}

QString Lang::wallClose()
{
    return choose("Tap to close", "タップして閉じる");
}

QString Lang::editHint()
{
    return choose("Choose a tool, or select an item on the board, to edit it here.",
                  "ツールを選ぶか、ボード上のアイテムを選ぶと、ここで編集できます。");
}

QString Lang::text(const char *english, const char *japanese)
{
    return choose(english, japanese);
}

} // namespace pitchnote
