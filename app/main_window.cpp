#include "app/main_window.h"
#include "app/into_page.h"

#include "catalog/effect_catalog.h"
#include "catalog/selection.h"
#include "desktop/accessible_role.h"
#include "desktop/data_folder.h"
#include "desktop/desktop_services.h"
#include "desktop/keyboard_home.h"
#include "desktop/picture_file.h"
#include "desktop/program_identity.h"
#include "desktop/task_bar.h"
#include "desktop/utf8.h"
#include "find/gallery_window.h"
#include "find/search_palette.h"
#include "widgets/action_label.h"
#include "widgets/code_view.h"
#include "widgets/look.h"
#include "widgets/picture_box.h"
#include "widgets/selector_box.h"
#include "widgets/window_front.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QShortcut>
#include <functional>

namespace vantrel {

namespace {

QCursor pointer(const QString &file, int hotX = -1, int hotY = -1)
{
    const QPixmap picture(file);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, hotX, hotY); // -1: the icon's centre, as the desktop places it
}

// A control's fixed tooltip, with the key that does the same below it: the first line stays
// the tooltip's own text.
QString withKey(const QString &tip, const QKeySequence &key)
{
    return tip + QLatin1Char('\n') + key.toString(QKeySequence::NativeText);
}

void describe(QWidget *w, const QString &name, const QString &description)
{
    w->setAccessibleName(name);
    w->setAccessibleDescription(description);
}

} // namespace

MainWindow::MainWindow(DesktopServices &desktop)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_desktop(desktop), m_actions(desktop, m_notices, this),
      m_background(withColourTable(readPicture(QStringLiteral(":/art/background.gif"))))
{
    setAccessibleRole(this, QAccessible::Window);
    setObjectName(QStringLiteral("Form1"));
    keepOffTaskBar(this);
    setWindowTitle(DesktopServices::applicationTitle());
    setWindowIcon(programIcon());
    setAttribute(Qt::WA_QuitOnClose, false);
    setGeometry(197, 168, 400, 231);
    setFixedSize(400, 231);
    setMouseTracking(true);
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);
    buildControls();
    // Whatever other window of ours closes, the keyboard comes back here.
    KeyboardHome::install(this);
}

MainWindow::~MainWindow()
{
    delete m_search;
    delete m_gallery;
}

QString MainWindow::hoverPicture(int number)
{
    return dataFolderPath(QStringLiteral("by\\软件\\%1.gif").arg(number));
}

void MainWindow::buildControls()
{
    // Created bottom of the stacking order first: a later sibling is drawn above.
    buildCornerLabels();
    buildCodeView();
    buildSelectors();
    buildPictures();
    connectActions();
    bindKeys();
    describeControls();
    for (QWidget *control : std::initializer_list<QWidget *>{m_copy, m_preview, m_more, m_intro, m_exit, m_picker})
        offerMenuOn(control);
}

void MainWindow::buildCornerLabels()
{
    // The two labels look like labels and work as buttons, from the keyboard too.
    m_exit = new ActionLabel(QStringLiteral("退出"), QAccessible::Button, this);
    m_exit->setObjectName(QStringLiteral("Label1"));
    m_exit->setGeometry(363, 209, 25, 13);
    m_exit->setToolTip(withKey(QStringLiteral("退出程序"), exitKey()));
    m_exit->setCursor(pointer(QStringLiteral(":/art/pointer_e.ico")));

    m_picker = new ActionLabel(QStringLiteral("取色"), QAccessible::Button, this);
    m_picker->setObjectName(QStringLiteral("Label2"));
    m_picker->move(365, 11);
    m_picker->setToolTip(withKey(QStringLiteral("16进制快速取色"), colourPickerKey()));
    m_picker->setCursor(pointer(QStringLiteral(":/art/pointer_a.cur"), 0, 0));

    for (QLabel *label : {m_exit, m_picker}) {
        look::paintBlackOnOrange(label);
        label->setMouseTracking(true);
        label->setAttribute(Qt::WA_NoMousePropagation);
        label->installEventFilter(this);
    }
    m_picker->adjustSize(); // sizes itself to its caption
}

void MainWindow::buildCodeView()
{
    m_code = new CodeView(this);
    m_code->setGeometry(171, 24, 217, 175);
    look::paintBlackOnOrange(m_code);
    look::paintBlackOnOrange(m_code->viewport());
    m_code->setMouseTracking(true);
    m_code->viewport()->setMouseTracking(true);
    m_code->setAttribute(Qt::WA_NoMousePropagation);
    m_code->installEventFilter(this);
    m_code->viewport()->installEventFilter(this);
    m_code->verticalScrollBar()->setMouseTracking(true);
    m_code->verticalScrollBar()->installEventFilter(this);
}

void MainWindow::buildSelectors()
{
    const QCursor selectorPointer = pointer(QStringLiteral(":/art/pointer_d.ico"));
    const auto categories = EffectCatalog::instance().categories();
    for (int i = 0; i < 7; ++i) {
        const EffectCategory &c = categories[std::size_t(i)];
        auto *box = new SelectorBox(this);
        box->setObjectName(toQString(c.selector));
        box->setGeometry(16, i == 0 ? 23 : 48 + 24 * (i - 1), 137, 20);
        for (const auto &item : c.items)
            box->addItem(toQString(item.name));
        box->showTitle(toQString(c.designTitle));
        look::paintBlackOnOrange(box);
        look::paintBlackOnOrange(box->lineEdit());
        box->setCursor(selectorPointer);
        box->lineEdit()->setCursor(selectorPointer);
        box->setMouseTracking(true);
        box->setAttribute(Qt::WA_NoMousePropagation);
        connect(box, &QComboBox::activated, this, [this, i](int index) { chooseItem(i, index); });
        m_selectors[std::size_t(i)] = box;
    }
}

void MainWindow::buildPictures()
{
    m_copy = new PictureBox(QStringLiteral("Picture1"), true, this);
    m_copy->move(10, 196);
    m_copy->setPicture(QPixmap(QStringLiteral(":/art/copy.gif")));
    m_copy->setToolTip(withKey(QStringLiteral("复制当前特效代码"), copyKey()));
    m_copy->setCursor(pointer(QStringLiteral(":/art/pointer_c.ico")));

    m_preview = new PictureBox(QStringLiteral("Picture2"), false, this);
    m_preview->setGeometry(70, 196, 60, 25);
    m_preview->setPicture(QPixmap(QStringLiteral(":/art/preview.gif")));
    m_preview->setToolTip(withKey(QStringLiteral("浏览当前特效"), previewKey()));
    m_preview->setCursor(pointer(QStringLiteral(":/art/pointer_b.ico")));

    m_more = new PictureBox(QStringLiteral("Picture3"), true, this);
    m_more->move(192, 200);
    m_more->setPicture(QPixmap(QStringLiteral(":/art/more.gif")));
    m_more->setToolTip(QStringLiteral("得到更多的特效"));
    m_more->setCursor(pointer(QStringLiteral(":/art/pointer_a.cur"), 0, 0));

    m_intro = new PictureBox(QStringLiteral("Picture4"), true, this);
    m_intro->move(208, 46);
    m_intro->setPicture(QPixmap(QStringLiteral(":/art/intro.gif")));
    m_intro->setCursor(Qt::ArrowCursor);
}

void MainWindow::connectActions()
{
    connect(m_copy, &PictureBox::clicked, this, [this] { m_actions.CopyCode(codeText()); });
    connect(m_preview, &PictureBox::clicked, this, [this] { m_actions.PreviewEffect(codeText(), m_previewPage); });
    connect(m_more, &PictureBox::clicked, this, &MainWindow::aboutRequested);
    for (PictureBox *button : {m_copy, m_preview, m_more})
        setAccessibleRole(button, QAccessible::Button);
    connect(m_exit, &ActionLabel::clicked, this, &MainWindow::exitRequested);
    connect(m_picker, &ActionLabel::clicked, this, &MainWindow::colourPickerRequested);
    connect(m_copy, &PictureBox::pointerMoved, this, [this] {
        m_preview->loadPicture(hoverPicture(4));
        m_copy->loadPicture(hoverPicture(8));
    });
    connect(m_preview, &PictureBox::pointerMoved, this, [this] {
        m_copy->loadPicture(hoverPicture(3));
        m_preview->loadPicture(hoverPicture(7));
    });
    connect(m_more, &PictureBox::pointerMoved, this, [this] { m_more->loadPicture(hoverPicture(11)); });
}

void MainWindow::bindKeys()
{
    // Tab order: the exit label after the code view, the picker label last.
    QWidget *order[] = {m_selectors[0], m_selectors[1], m_selectors[2], m_selectors[3], m_selectors[4],
                        m_selectors[5], m_selectors[6], m_copy,         m_preview,      m_code,
                        m_exit,         m_more,         m_intro,        m_picker};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    m_selectors[0]->setFocus();

    // The keys work wherever the focus is in the program's windows (the search window too,
    // while this one is shown); the code view and the fields use none of them.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {copyKey(), [this] { m_actions.CopyCode(codeText()); }},
        {previewKey(), [this] { m_actions.PreviewEffect(codeText(), m_previewPage); }},
        {searchKey(), [this] { openSearch(); }},
        {galleryKey(), [this] { openGallery(); }},
        {colourPickerKey(), [this] { emit colourPickerRequested(); }},
        {insertIntoPageKey(), [this] { insertIntoPage(); }},
        {pageListKey(), [this] { openPageList(); }},
        {exitKey(), [this] { emit exitRequested(); }},
    };
    for (const auto &[key, action] : keys) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    }
}

void MainWindow::describeControls()
{
    // What a screen reader says: the control's job, not its name in the code.
    setAccessibleName(DesktopServices::applicationTitle());

    const auto categories = EffectCatalog::instance().categories();
    for (std::size_t i = 0; i < m_selectors.size(); ++i)
        describe(m_selectors[i], toQString(categories[i].resetTitle),
                 QStringLiteral("选择一个%1，它的代码显示在代码框里").arg(toQString(categories[i].resetTitle)));
    const auto key = [](const QKeySequence &k) { return k.toString(QKeySequence::NativeText); };
    describe(m_code, QStringLiteral("特效代码"),
             QStringLiteral("选中特效的代码，可以修改；Tab 键离开代码框。插入到网页…（%1），网页中的特效…（%2）")
                 .arg(key(insertIntoPageKey()), key(pageListKey())));
    describe(m_copy, QStringLiteral("复制代码"),
             QStringLiteral("把代码框里的代码复制到剪贴板（%1）").arg(key(copyKey())));
    describe(m_preview, QStringLiteral("浏览特效"),
             QStringLiteral("把当前特效写成网页，在浏览器里打开（%1）").arg(key(previewKey())));
    describe(m_more, QStringLiteral("得到更多的特效"), QStringLiteral("打开 Vantrel简介 窗口，有工作室网站的链接"));
    describe(m_intro, QStringLiteral("Vantrel 标志"), QStringLiteral("还没有选择特效时显示的介绍图片"));
    describe(m_picker, QStringLiteral("取色"),
             QStringLiteral("打开16进制快速取色窗口（%1）").arg(key(colourPickerKey())));
    describe(m_exit, QStringLiteral("退出"), QStringLiteral("退出程序（%1）").arg(key(exitKey())));
}

void MainWindow::chooseItem(int selectorIndex, int listIndex)
{
    chooseEffect(m_selectors[std::size_t(selectorIndex)]->objectName(), listIndex);
}

void MainWindow::chooseEffect(const QString &selector, int listIndex)
{
    for (QComboBox *box : m_selectors) {
        if (box->objectName() == selector) {
            box->setCurrentIndex(listIndex);
            // A long name shows from its start, not scrolled to its end.
            box->lineEdit()->setCursorPosition(0);
        }
    }
    ApplySelectionOutcome(selector, selectEffect(selector.toStdString(), listIndex));
    const EffectCategory *category = EffectCatalog::instance().categoryOf(selector.toStdString());
    if (category && EffectCatalog::instance().item(*category, listIndex)) {
        m_currentSelector = selector;
        m_currentIndex = listIndex;
    }
}

void MainWindow::insertIntoPage()
{
    QString selector = m_currentSelector;
    int listIndex = m_currentIndex;
    // In the search window or the gallery, the effect under the keyboard there.
    if (auto *tool = qobject_cast<ToolWindow *>(QApplication::activeWindow()))
        tool->currentItem(&selector, &listIndex);
    if (selector.isEmpty()) {
        m_desktop.ShowMessage(this, QStringLiteral("请先选择一个特效，再把它插入到网页。"));
        return;
    }
    if (!m_intoPage)
        m_intoPage = new IntoPage(this, m_desktop);
    m_intoPage->insert(selector, listIndex);
}

void MainWindow::openPageList()
{
    if (!m_intoPage)
        m_intoPage = new IntoPage(this, m_desktop);
    m_intoPage->showPageList();
}

void MainWindow::openSearch()
{
    if (!m_search) {
        m_search = new SearchPalette(this);
        connect(m_search, &SearchPalette::chosen, this, &MainWindow::chooseFromWindow);
        connect(m_search, &SearchPalette::galleryRequested, this, &MainWindow::openGallery);
        m_search->galleryButton()->setToolTip(withKey(QStringLiteral("在画廊里看每个特效的动态预览"), galleryKey()));
    }
    m_search->open();
}

void MainWindow::openGallery()
{
    if (!m_gallery) {
        m_gallery = new GalleryWindow(this);
        connect(m_gallery, &GalleryWindow::chosen, this, &MainWindow::chooseFromWindow);
    }
    if (!m_search || !m_search->isVisible()) {
        m_gallery->open();
        return;
    }
    // From the search window: the gallery shows what was typed there. The search window
    // goes once the gallery has the keyboard; gone before, it would hand the keyboard back
    // to this window, across the gallery's own activation.
    QPointer<SearchPalette> search = m_search;
    connect(
        m_gallery, &GalleryWindow::activated, this,
        [search] {
            if (search)
                search->hide();
        },
        Qt::SingleShotConnection);
    m_gallery->open(m_search->field()->text());
}

void MainWindow::chooseFromWindow(const QString &selector, int listIndex)
{
    // Back to this window, on the chosen selector, as after a choice in its list.
    showMainWindow();
    if (QWidget *box = findChild<QComboBox *>(selector))
        box->setFocus(Qt::OtherFocusReason);
    chooseEffect(selector, listIndex);
}

void MainWindow::ApplySelectionOutcome(const QString &selector, const SelectionOutcome &outcome)
{
    for (const TitleReset &reset : outcome.titleResets) {
        for (SelectorBox *box : m_selectors) {
            if (box->objectName() == toQString(reset.selector) && box->objectName() != selector)
                box->showTitle(toQString(reset.title));
        }
    }
    m_intro->hide();
    if (outcome.codeText)
        m_code->setCodeText(toQString(*outcome.codeText));
    if (outcome.previewPage)
        m_previewPage = toQString(*outcome.previewPage);
    if (!outcome.externalPage.empty())
        m_actions.OpenExternalPage(toQString(outcome.externalPage));
}

QString MainWindow::codeText() const
{
    return m_code->codeText();
}

void MainWindow::setCodeText(const QString &text)
{
    m_code->setCodeText(text);
}

void MainWindow::setLabel1Colour(const QColor &colour)
{
    QPalette pal = m_exit->palette();
    pal.setColor(QPalette::WindowText, colour);
    m_exit->setPalette(pal);
}

void MainWindow::ResetHoverFeedback()
{
    setLabel1Colour(ResetPurple);
    m_copy->loadPicture(hoverPicture(3));
    m_preview->loadPicture(hoverPicture(4));
    m_more->loadPicture(hoverPicture(9));
}

void MainWindow::showMainWindow()
{
    bringToFront(this);
}

QMenu *MainWindow::contextMenu()
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("MainWindowMenu"));
    m_menu->setAccessibleName(QStringLiteral("主窗口菜单"));
    // The key after a tab, as menus show keys: the keys themselves are the window's shortcuts
    // (a second shortcut on the action would make each key ambiguous while the menu is open).
    const auto add = [this](const QString &text, const QKeySequence &key, const char *name, auto action) {
        QAction *a = m_menu->addAction(text + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, action);
    };
    add(QStringLiteral("搜索特效"), searchKey(), "menuSearch", [this] { openSearch(); });
    add(QStringLiteral("特效画廊"), galleryKey(), "menuGallery", [this] { openGallery(); });
    // Ways to do something with an effect found: into the author's own page.
    add(QStringLiteral("插入到网页…"), insertIntoPageKey(), "menuInsertIntoPage", [this] { insertIntoPage(); });
    add(QStringLiteral("网页中的特效…"), pageListKey(), "menuPageList", [this] { openPageList(); });
    m_menu->addSeparator()->setObjectName(QStringLiteral("menuFindEnd"));
    add(QStringLiteral("复制代码"), copyKey(), "menuCopy", [this] { m_actions.CopyCode(codeText()); });
    add(QStringLiteral("浏览特效"), previewKey(), "menuPreview",
        [this] { m_actions.PreviewEffect(codeText(), m_previewPage); });
    add(QStringLiteral("16进制快速取色"), colourPickerKey(), "menuPicker", [this] { emit colourPickerRequested(); });
    return m_menu;
}

void MainWindow::offerMenuOn(QWidget *control)
{
    // The pictures and labels keep their presses to themselves (no propagation), so a menu
    // asked for on them would never reach this window.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint &at) { contextMenu()->popup(control->mapToGlobal(at)); });
}

void MainWindow::contextMenuEvent(QContextMenuEvent *event)
{
    // Asked for on the background; the code view and the selectors' fields keep their own
    // menus (copy, paste).
    event->accept();
    // A right press on the background moves the window as any button does; its menu opens on
    // the release, when the press turned out to be a click (mouseReleaseEvent).
    if (event->reason() == QContextMenuEvent::Mouse)
        return;
    contextMenu()->popup(focusWidget() ? focusWidget()->mapToGlobal(focusWidget()->rect().center())
                                       : mapToGlobal(rect().center()));
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Transparent pixels of the background show the window's button-face colour.
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.drawImage(0, 0, m_background);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // Only presses on the background reach here: every control keeps its own. Any button
    // moves the window; a right click that moved nothing opens the window's menu.
    event->accept();
    m_menuOnRelease = event->button() == Qt::RightButton;
    m_pressedAt = pos();
    m_desktop.BeginWindowMove(this);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool click = m_menuOnRelease && event->button() == Qt::RightButton && pos() == m_pressedAt;
    m_menuOnRelease = false;
    if (click)
        contextMenu()->popup(event->globalPosition().toPoint());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The window manager's close (Alt+F4) only hides the window, with everything in it
    // kept; the launcher and the tray icon bring it back, and only the exit label ends the
    // program.
    event->ignore();
    hide();
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    ResetHoverFeedback();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_exit)
            setLabel1Colour(QColor(0xFF, 0x00, 0x00));
        else if (watched == m_code || watched == m_code->viewport() || watched == m_code->verticalScrollBar())
            ResetHoverFeedback();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vantrel
