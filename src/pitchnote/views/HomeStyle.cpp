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
    font-size: 14px;
    font-weight: 600;
    letter-spacing: 0.3px;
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
#portraitAction, #portraitEdit, #portraitTeam, #portraitField {
    background: #1f2630;
    border-top: 1px solid #33404e;
    border-top-left-radius: 16px;
    border-top-right-radius: 16px;
}
#portraitExport, #portraitImport, #portraitTextEdit {
    background: #1f2630;
}
)");
}

} // namespace pitchnote::views
