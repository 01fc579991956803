#pragma once

#include "pitchnote/controls/FormBody.h"
#include "pitchnote/controls/ServiceClient.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <list>
#include <memory>
#include <optional>

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::controls {

// Shares the board with the service: "add_football" with the document and four texts, then, for
// the number that comes back (only a short run of digits is one), "attach_football" with the
// board's picture carrying that number. ADD_FOOTBALL_COMPLETE follows every request that was not
// cancelled, after the picture left. A play of more than one step also sends its GIF animation,
// of the picture's size and number: the attach then waits for the animation, made off the
// interface thread, and leaves after the completion.
class UploadControl : public ServiceClient
{
    Q_OBJECT

public:
    inline static const QString ADD_ACTION = QStringLiteral("add_football");
    inline static const QString ATTACH_ACTION = QStringLiteral("attach_football");
    inline static const QString TITLE = QStringLiteral("post_title");
    inline static const QString CONTENT = QStringLiteral("post_content");
    inline static const QString NAME = QStringLiteral("board_name");
    inline static const QString WEBSITE = QStringLiteral("board_website");
    inline static const QString DATA = QStringLiteral("board_data");
    inline static const QString POST_ID = QStringLiteral("post_id");
    inline static const QString PICTURE = QStringLiteral("board_base64");
    inline static const QString ANIMATION = QStringLiteral("animation_base64");
    // The picture's longer side.
    static constexpr int PICTURE_SIZE = 600;
    static constexpr int BASE64_LINE = 76;
    // An animation larger than this stays home: the service takes bodies of 8 MB at most, and
    // the picture must not be lost with it.
    static constexpr qsizetype MAX_ANIMATION_BYTES = 4 * 1024 * 1024;
    // A board number is a short run of digits; nothing a service stores runs longer.
    static constexpr int MAX_NUMBER_DIGITS = 12;

    explicit UploadControl(boards::Board *board, QObject *parent = nullptr);
    ~UploadControl() override;

    // Ignored while a request is in flight.
    void addFootball(const QString &title, const QString &content, const QString &name,
                     const QString &website);

    // The number from the last answer; empty after a failure; unset before the first answer.
    std::optional<QString> boardId() const { return _postId; }

    // The board with the number on it, 600 pixels on its longer side, as PNG in Base64 broken
    // into lines of 76 characters.
    QByteArray pictureText(const QString &number) const;
    // The board number an answer gives, blanks around it dropped: 1 to 12 ASCII digits; empty
    // for anything else.
    static QString boardNumber(const QString &answer);
    // Base64 with a line feed after each full line of 76 characters.
    static QByteArray base64Lines(const QByteArray &bytes);

protected:
    void answered(const QString &body) override;
    void failed() override;

private:
    struct PendingAttach;

    void complete();
    // Sends the attach once the play's animation is written; without it if that fails.
    void attachWithAnimation(FormBody attach, const QString &number);
    void animationDone(PendingAttach *pending, bool written);

    QPointer<boards::Board> _board;
    std::list<std::unique_ptr<PendingAttach>> _pending;
    std::list<std::unique_ptr<PendingAttach>> _done;
    std::optional<QString> _postId;
};

} // namespace pitchnote::controls
