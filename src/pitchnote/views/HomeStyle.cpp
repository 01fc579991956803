#include "pitchnote/views/HomeStyle.h"

namespace pitchnote::views {

QString HomeStyle::styleSheet()
{
    return QStringLiteral(R"(
#homeView {
    background: #0e1217;
}
#header, #footer {
    background: #1a2028;
}
#header {
    border-bottom: 1px solid #2a323d;
}
#footer {
    border-top: 1px solid #2a323d;
}
#headerBg {
    background: rgba(53, 178, 240, 0.55);
}
#headerMenu, #footerMenu {
    background: transparent;
}
pitchnote--dsp--HeaderLabel QLabel {
    color: #eef2f6;
}
#footerMenu QToolButton {
    color: #8d99a6;
    background: transparent;
    border: none;
    border-top: 3px solid transparent;
    font-size: 11px;
    font-weight: 600;
    padding: 6px 0px 5px 0px;
}
#footerMenu QToolButton:checked {
    color: #35b2f0;
    border-top: 3px solid #35b2f0;
    background: #202934;
}
#stage {
    background: #0e1217;
}
#wall {
    background: rgba(6, 9, 13, 0.55);
}
#wallHint {
    color: #d5dde5;
    background: rgba(26, 32, 40, 0.85);
    border: 1px solid #3a4654;
    border-radius: 13px;
    font-size: 12px;
    padding: 5px 14px;
}
#sheetTitle {
    color: #eef2f6;
    font-size: 18px;
    font-weight: 600;
}
#sheetNote {
    color: #8d99a6;
    font-size: 14px;
}
#portraitAction, #portraitEdit, #portraitTeam, #portraitField,
#portraitExport, #portraitImport, #portraitTextEdit {
    background: #1f2630;
    border-top: 1px solid #33404e;
    border-top-left-radius: 16px;
    border-top-right-radius: 16px;
}
)");
}

} // namespace pitchnote::views
