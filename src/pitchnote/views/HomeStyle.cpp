/*
 * Builds the style sheet of the home screen as text, which HomeView sets on itself so that it
 * reaches the widgets inside. Rules find their widgets by object name, by class or by a role
 * property, so the names given in HomeView's build methods and the selectors here have to match
 * letter for letter; a renamed widget loses its look without an error. The colours are written out
 * as literals: the accent, muted and backdrop values stand both here and in the HomeStyle
 * constants, and a change has to be made in both places.
 */
#include "pitchnote/views/HomeStyle.h"

namespace pitchnote::views {

// Puts SHEET_RADIUS in for %1, which arg replaces wherever it occurs, so the top corners of #menu
// and of the four footer sheets come out as 16px from one argument. A percent sign followed by a
// digit elsewhere in the text would count as a place marker too. BoardStage leaves the same radius
// uncovered at the top of a sheet, so the drawn corners and the board painted behind them stay in
// step as long as both use the constant.
QString HomeStyle::styleSheet()
{
    // Where two selectors weigh the same, the later rule wins. QPushButton:focus and
    // QPushButton[role="primary"] do, so the role's border would hide the focus ring, and the
    // button roles that set a border repeat the :focus rule after it. A class in a namespace is
    // written with -- in place of ::, as in pitchnote--dsp--HeaderLabel. A role has to be set
    // before the widget is first styled, or the style applied anew, since a changed property does
    // not restyle the widget by itself. The raw string ends at the first closing parenthesis
    // followed by a quote, so no rule may contain that pair.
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
#footerMenu QToolButton:focus {
    border: 2px solid #ffd24a;
    border-radius: 8px;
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
#page {
    background: transparent;
}
#menu {
    background: #1a2028;
    border-top-left-radius: %1px;
    border-top-right-radius: %1px;
    border-bottom: 1px solid #33404e;
}
#menu QToolButton {
    color: #b4bec9;
    background: transparent;
    border: none;
    border-bottom: 3px solid transparent;
    font-size: 13px;
    font-weight: 600;
    padding: 4px 2px;
    min-height: 36px;
}
#menu QToolButton:checked {
    color: #35b2f0;
    border-bottom: 3px solid #35b2f0;
}
#menu QToolButton:focus, QPushButton:focus, QCheckBox:focus, QLineEdit:focus,
QPlainTextEdit:focus, QListView:focus, QComboBox:focus {
    outline: none;
    border: 2px solid #ffd24a;
}
pitchnote--controls--ControlBase QLabel, #portraitTextEdit QLabel {
    color: #eef2f6;
    font-size: 14px;
}
QLabel[role="heading"] {
    color: #8d99a6;
    font-size: 12px;
    font-weight: 600;
}
QLabel[role="note"] {
    color: #b4bec9;
    font-size: 13px;
}
QLabel[role="warning"] {
    color: #ff8a80;
    font-size: 13px;
}
QPushButton {
    color: #eef2f6;
    background: #2b3542;
    border: 1px solid #3a4654;
    border-radius: 9px;
    font-size: 14px;
    font-weight: 600;
    min-height: 44px;
    padding: 0px 12px;
}
QPushButton:pressed {
    background: #35404e;
}
QPushButton:disabled {
    color: #5d6874;
    background: #232b35;
}
QPushButton[role="primary"] {
    color: #0e1217;
    background: #35b2f0;
    border: 1px solid #35b2f0;
}
QPushButton[role="primary"]:focus {
    border: 2px solid #ffd24a;
}
QPushButton[role="danger"] {
    color: #ff8a80;
    border: 1px solid #6b3a3a;
}
QPushButton[role="danger"]:focus {
    border: 2px solid #ffd24a;
}
QCheckBox {
    color: #eef2f6;
    font-size: 14px;
    min-height: 44px;
    spacing: 10px;
    border: 2px solid transparent;
    border-radius: 9px;
    padding: 0px 6px;
}
QCheckBox::indicator {
    width: 24px;
    height: 24px;
}
QLineEdit, QPlainTextEdit {
    color: #eef2f6;
    background: #141a21;
    border: 1px solid #3a4654;
    border-radius: 9px;
    font-size: 16px;
    padding: 6px 10px;
    selection-background-color: #35b2f0;
}
QLineEdit {
    min-height: 30px;
}
QComboBox {
    color: #eef2f6;
    background: #2b3542;
    border: 1px solid #3a4654;
    border-radius: 9px;
    font-size: 14px;
    font-weight: 600;
    padding: 0px 12px;
    combobox-popup: 0;
}
QComboBox::drop-down {
    border: none;
    width: 32px;
}
QComboBox:disabled {
    color: #5d6874;
    background: #232b35;
}
QComboBox QAbstractItemView {
    color: #eef2f6;
    background: #1f2630;
    border: 1px solid #3a4654;
    selection-background-color: #35b2f0;
    selection-color: #0e1217;
    font-size: 15px;
    outline: none;
}
QComboBox QAbstractItemView::item {
    min-height: 40px;
    padding: 0px 12px;
}
QListView {
    color: #eef2f6;
    background: #141a21;
    border: 1px solid #2a323d;
    border-radius: 9px;
}
QScrollBar:vertical {
    background: transparent;
    width: 8px;
}
QScrollBar::handle:vertical {
    background: #3a4654;
    border-radius: 4px;
    min-height: 24px;
}
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {
    height: 0px;
}
#stepBar QToolButton {
    color: #eef2f6;
    background: transparent;
    border: 2px solid transparent;
    border-radius: 9px;
    font-size: 13px;
    font-weight: 600;
    padding: 0px 4px;
}
#stepBar QToolButton:checked {
    color: #35b2f0;
    background: #202934;
}
#stepBar QToolButton:disabled {
    color: #5d6874;
}
#stepBar QToolButton:focus {
    border: 2px solid #ffd24a;
}
#stepBar QLabel {
    color: #eef2f6;
    font-size: 13px;
}
#stepLabel {
    font-weight: 600;
}
#stepTimes {
    color: #8d99a6;
    font-size: 11px;
}
#stepBar QCheckBox {
    font-size: 13px;
}
#editHint {
    color: #8d99a6;
    font-size: 14px;
    padding: 24px;
}
#portraitTextEdit {
    background: rgba(6, 9, 13, 0.72);
}
#portraitAction, #portraitEdit, #portraitTeam, #portraitField {
    background: #1f2630;
    border-top: 1px solid #33404e;
    border-top-left-radius: %1px;
    border-top-right-radius: %1px;
}
#portraitExport, #portraitImport {
    background: #1f2630;
}
#viewPage, #viewPage > QWidget > QWidget {
    background: transparent;
}
pitchnote--controls--ExportControlBase QLabel {
    color: #eef2f6;
    font-size: 14px;
}
QLabel[role="message"] {
    color: #eef2f6;
    font-size: 15px;
}
QLabel[role="number"] {
    color: #35b2f0;
    font-size: 22px;
    font-weight: 600;
}
QLabel[role="thumbnail"] {
    border: 1px solid #3a4654;
}
QPushButton[role="link"] {
    color: #35b2f0;
    background: transparent;
    border: 1px solid transparent;
    font-weight: 500;
}
QPushButton[role="link"]:focus {
    border: 2px solid #ffd24a;
}
QProgressBar {
    background: #2b3542;
    border: none;
    border-radius: 2px;
}
QProgressBar::chunk {
    background: #35b2f0;
    border-radius: 2px;
}
)")
        .arg(SHEET_RADIUS);
}

} // namespace pitchnote::views
