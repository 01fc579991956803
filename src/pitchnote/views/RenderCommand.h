#pragma once

#include "pitchnote/views/CommandBase.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QCommandLineOption;
class QCommandLineParser;
class QImage;
class QSaveFile;
class QTextStream;

namespace pugi {
class xml_document;
}

namespace pitchnote::views {

class CommandBoard;

// "pitchnote render": draws a board document, or an empty field, into a PNG or JPEG file,
// without a window.
class RenderCommand : public CommandBase
{
public:
    RenderCommand();

    // Beyond this a picture would not fit in memory; such a scale is a bad argument.
    static constexpr qint64 MAX_PIXELS = 100'000'000;

    // What the board accepts: the field registry's names, the fields' sizes and layouts.
    static const QStringList &fields();
    static const QStringList &sizes();
    static const QStringList &layouts();

    // How the picture's size is chosen. By default a document fits the export panel's size and
    // a bare field is drawn at scale 1.
    enum class Sizing { Default, Width, Height, Scale };

    struct Request
    {
        // The board document to draw; empty for a bare field.
        QString document;
        QString field;
        QString size;
        QString layout;
        Sizing sizing = Sizing::Default;
        int width = 0;
        int height = 0;
        double scale = 1.0;
        QString number;
        QString output;
        // The step of a play to draw, from 1; 0 for the first.
        int step = 0;
    };

    // A picture's size in pixels, empty when none can be drawn, and the board's scale in it.
    struct Picture
    {
        QSize size;
        double scale = 0;
    };

    // Reads the arguments that follow "render". On failure error() holds one line saying why.
    bool parse(const QStringList &arguments);
    const Request &request() const { return _request; }

    // The picture the request asks of a board whose picture at scale 1 is `board`.
    Picture pictureFor(const QSize &board) const;

    // Runs once the arguments, the input and the output place have been found good, before the
    // board is built: the caller may start the graphical application only then.
    using Startup = std::function<void()>;

    // Parses, renders and writes the file; returns the process exit status.
    int run(const QStringList &arguments, QTextStream &out, QTextStream &err,
            const Startup &startup = {});

    static QString usage();
    // Whether an output name asks for a JPEG picture: it ends in .jpg or .jpeg, in any case.
    static bool isJpegName(const QString &output);

protected:
    RenderCommand(const QString &name);
    // At most one of the picture's width, height and scale.
    bool parseSizing(const QCommandLineParser &parser, const QCommandLineOption &width,
                     const QCommandLineOption &height, const QCommandLineOption &scale);
    // The picture the request asks of the board, or false with the reason.
    bool pictureOf(const QSize &board, Picture &picture);

    Request _request;

private:
    // A document, or a field with its size and layout.
    bool parseSource(const QCommandLineParser &parser, const QCommandLineOption &field,
                     const QCommandLineOption &size, const QCommandLineOption &layout);
    bool loadStep(CommandBoard &board, const pugi::xml_document &document);
    bool render(CommandBoard &board, QImage &picture);
    bool write(QSaveFile &file, const QImage &picture);
};

} // namespace pitchnote::views
