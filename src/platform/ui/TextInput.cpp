/*
 * Keeps a text with inline pictures and coloured runs, plus a caret and an anchor, and turns keys,
 * input method events and the pointer into edits and selections. Edits are offered to ask(),
 * carried out by applyChange() and announced by tellChange(). Stored positions count UTF-16 units,
 * a picture being one. Unfinished input method text stays out of the content and is only shown at
 * the caret, so shownPosition() and positionAtPoint() convert between the two countings. Code that
 * alters what is shown calls invalidateLayout() before contentDidChange(), where subclasses scroll
 * or resize.
 */
#include "platform/ui/TextInput.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace ui {
namespace {

// Also the amount by which draw() widens its clip on either side.
constexpr double caretWidth = 2;
constexpr double blinkSeconds = 0.5;
constexpr QColor caretColor = theme::green;
constexpr QColor selectionColor = rgb(0x3DD571, 0.25);

// Never between the halves of a surrogate pair.
int wholeUnit(const QString &text, int position)
{
    // Positions outside the text are brought to its nearest end. In a text of one emoji, which
    // takes two units, position 1 becomes 0.
    position = std::clamp(position, 0, int(text.size()));
    if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate())
        --position;
    return position;
}

int boundaryBefore(QTextBoundaryFinder::BoundaryType type, const QString &text, int position)
{
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(position);
    // The finder answers -1 when there is no boundary before the position; that counts as the
    // start of the text.
    return int(std::max<qsizetype>(finder.toPreviousBoundary(), 0));
}

int boundaryAfter(QTextBoundaryFinder::BoundaryType type, const QString &text, int position)
{
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(position);
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? int(text.size()) : int(next);
}

// Tells text from the control characters that keys such as Escape report. Surrogates are let
// through by name, since half a pair is not printable by itself.
bool isTypedText(const QString &text)
{
    return !text.isEmpty() &&
           std::ranges::all_of(text, [](QChar c) { return c.isPrint() || c.isSurrogate(); });
}

// Where a position goes when units [start, end) give way to `inserted` units. A run keeps its colour
// over text typed inside it, but not over text typed at either of its ends.
int mapStart(int position, int start, int end, int inserted)
{
    // Take a run over [2, 5). One unit typed at 2 moves it to [3, 6), one typed at 3 stretches it
    // to [2, 6), and one typed at 5 leaves it as it was.
    return position < start  ? position
           : position >= end ? position + inserted - (end - start)
                             : start + inserted;
}

int mapEnd(int position, int start, int end, int inserted)
{
    // An end inside the replaced range falls back to its start. When [3, 7) gives way to one unit,
    // a run over [2, 5) shrinks to [2, 3), and one over [5, 9) becomes [4, 6).
    return position <= start ? position : position >= end ? position + inserted - (end - start) : start;
}

} // namespace

TextInput::TextInput(const QFont &font, const QColor &color)
    : m_placeholder(add<Label>(Rect{}, QString(), font, theme::placeholderText)), m_font(font), m_color(color)
{
    setTouches(Touches::Native);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // The label lies over the input, so it must let clicks through to it.
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_placeholder->hide();
}

TextInput::~TextInput() = default;

QString TextInput::placeholder() const
{
    return m_placeholder->text();
}

void TextInput::setPlaceholder(const QString &text)
{
    m_placeholder->setText(text);
    placePlaceholder();
}

void TextInput::setPlaceholderColor(const QColor &color)
{
    m_placeholder->setTextColor(color);
}

void TextInput::setPlaceholderFont(const QFont &font)
{
    m_placeholder->setFont(font);
    placePlaceholder();
}

// The placeholder takes this font as well, so a font of its own has to be set afterwards.
void TextInput::setFont(const QFont &font)
{
    m_font = font;
    m_placeholder->setFont(font);
    invalidateLayout();
    contentDidChange();
}

void TextInput::setTextColor(const QColor &color)
{
    // The colour is handed over when drawing, so the layout can stay.
    m_color = color;
    update();
}

void TextInput::setTextInsets(const QMarginsF &insets)
{
    m_insets = insets;
    invalidateLayout();
    contentDidChange();
}

void TextInput::beginEditing()
{
    if (!m_editable)
        return;
    // A hidden widget cannot take the focus yet; the wish is kept until showEvent().
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
    else
        m_wantsFocus = true;
}

void TextInput::endEditing()
{
    // A focus still waiting for the input to be shown is given up too.
    m_wantsFocus = false;
    if (!m_editing && !hasFocus())
        return;
    if (auto *window = dynamic_cast<Window *>(this->window());
        window && static_cast<QWidget *>(window) != this)
        window->endEditing();
    else
        clearFocus();
    // A window that is not active moves its focus without telling the input.
    if (m_editing)
        finishEditing();
}

bool TextInput::isEditing() const
{
    return m_editing;
}

void TextInput::setEditable(bool editable)
{
    // A running edit is ended first, while the input can still hold the focus.
    if (!editable)
        endEditing();
    m_editable = editable;
    setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, editable);
    update();
}

// Content

void TextInput::setContent(Content content)
{
    // Replaces everything on behalf of code: admit() and ask() are not consulted and the change
    // callback is not told. The caret goes to the end and unfinished input is dropped.
    m_content = std::move(content);
    m_caret = m_anchor = int(m_content.characters.size());
    m_preedit.clear();
    invalidateLayout();
    contentDidChange();
    updateInputMethod();
}

// Gives the units [start, end) with each picture written out as its source. Three units with a
// picture in the middle standing for "[x]" give "a[x]b". The pictures have to be in order of
// position, because next only moves forward; applyChange() keeps them so.
QString TextInput::sourceText(int start, int end) const
{
    QString result;
    int next = start;
    for (const StyledText::InlineImage &picture : m_content.pictures) {
        if (picture.position < start || picture.position >= end)
            continue;
        result += QStringView(m_content.characters).mid(next, picture.position - next);
        result += picture.source;
        next = picture.position + 1;
    }
    return result += QStringView(m_content.characters).mid(next, end - next);
}

// Puts text or a picture at the selection and returns whether anything was changed. The order
// matters: the text is filtered first, so that ask() sees what would really go in, and the
// callback is told only when caret and content agree again.
bool TextInput::replaceSelection(const QString &incoming, const StyledText::InlineImage *picture)
{
    const int start = std::min(m_caret, m_anchor);
    const int end = std::max(m_caret, m_anchor);
    if (picture) {
        // The picture goes before a selection, which stays.
        if (!ask(picture->source))
            return false;
        applyChange(start, start, {}, picture);
        // Both ends move by the picture's one unit, so the same characters stay selected.
        m_anchor += 1;
        m_caret += 1;
        tellChange();
        return true;
    }
    const QString admitted = admit(incoming, end - start);
    // An empty text over a selection is a deletion and goes on. Input that was filtered down to
    // nothing must not delete the selection, and an empty text without a selection has nothing to
    // do.
    if (admitted.isEmpty() && (!incoming.isEmpty() || start == end))
        return false;
    if (!ask(admitted))
        return false;
    applyChange(start, end, admitted, nullptr);
    m_caret = m_anchor = start + int(admitted.size());
    tellChange();
    return true;
}

bool TextInput::deleteSelectionOrBefore()
{
    if (hasSelection())
        return replaceSelection({});
    if (m_caret == 0)
        return false;
    // Steps back over a whole grapheme, so that an emoji or a letter with combining marks, which
    // may take several units, goes in one stroke.
    const int start = boundaryBefore(QTextBoundaryFinder::Grapheme, m_content.characters, m_caret);
    if (!ask({}))
        return false;
    applyChange(start, m_caret, {}, nullptr);
    m_caret = m_anchor = start;
    tellChange();
    return true;
}

// Replaces the units [start, end) and moves pictures and runs along with the text. It neither asks
// nor tells anyone and leaves caret and anchor alone; the callers set them before tellChange().
void TextInput::applyChange(int start, int end, const QString &incoming,
                            const StyledText::InlineImage *picture)
{
    const int inserted = picture ? 1 : int(incoming.size());
    // A picture occupies one placeholder character, which keeps the positions in the characters
    // and in the picture list the same.
    m_content.characters.replace(start, end - start,
                                 picture ? QString(QChar::ObjectReplacementCharacter) : incoming);

    QList<StyledText::InlineImage> pictures;
    for (const StyledText::InlineImage &each : std::as_const(m_content.pictures)) {
        // A picture inside the replaced range goes with it. Later ones shift by the difference in
        // length: when [2, 5) gives way to one unit, a picture at 6 moves to 4.
        if (each.position >= start && each.position < end)
            continue;
        StyledText::InlineImage moved = each;
        if (each.position >= end)
            moved.position += inserted - (end - start);
        pictures.append(moved);
    }
    if (picture)
        pictures.append({start, picture->picture, picture->size, picture->source});
    // The new picture was appended last and has to find its place, since the readers of this list
    // walk it from front to back.
    std::ranges::stable_sort(pictures, {}, &StyledText::InlineImage::position);
    m_content.pictures = pictures;

    QList<StyledText::Run> runs;
    for (const StyledText::Run &run : std::as_const(m_content.runs)) {
        const int first = mapStart(run.start, start, end, inserted);
        const int last = mapEnd(run.start + run.length, start, end, inserted);
        // A run whose text is gone has no length left and is dropped.
        if (last > first)
            runs.append({first, last - first, run.style});
    }
    m_content.runs = runs;
}

bool TextInput::ask(const QString &incoming)
{
    // Starts as true, so an edit goes ahead unless the listener sets it to false.
    bool allowed = true;
    m_shouldChange(incoming, allowed);
    return allowed;
}

// The layout and whatever the subclass derives from it are brought up to date before the callback
// runs, so a listener already finds the new size and caret. Assistive tools get shownText(), which
// a subclass may mask.
void TextInput::tellChange()
{
    invalidateLayout();
    restartCaretBlink();
    contentDidChange();
    updateInputMethod();
    m_changed();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, shownText());
        QAccessible::updateAccessibility(&event);
    }
}

void TextInput::moveCaret(int position, bool keepsAnchor)
{
    // A position between the halves of a surrogate pair moves to the front of the pair. Keeping
    // the anchor extends the selection; otherwise it collapses to the caret.
    m_caret = wholeUnit(m_content.characters, position);
    if (!keepsAnchor)
        m_anchor = m_caret;
    selectionDidChange();
}

void TextInput::selectionDidChange()
{
    restartCaretBlink();
    contentDidChange();
    updateInputMethod();
    update();
}

QString TextInput::admit(const QString &incoming, int) const
{
    // Pairs go first; replacing the single carriage returns first would turn each pair into two
    // line breaks.
    return QString(incoming).replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
}

QString TextInput::displayed(const QString &characters) const
{
    return characters;
}

// Layout

int TextInput::shownPosition(int position) const
{
    // With the caret at 3 and two units of unfinished text, position 2 stays 2 while 3 becomes 5
    // and 4 becomes 6. The caret's own position thus maps to the end of the unfinished text.
    return position + (!m_preedit.isEmpty() && position >= m_caret ? int(m_preedit.size()) : 0);
}

StyledText TextInput::shownContent() const
{
    // The shown form must have as many units as the stored one, because caret, pictures and runs
    // index it with stored positions.
    const QString shown = displayed(m_content.characters);
    StyledText result;
    int next = 0;
    // Appends the shown text from next to end with its pictures. next is kept between the two
    // calls, so the second goes on behind the unfinished text.
    const auto appendUpTo = [&](int end) {
        for (const StyledText::InlineImage &picture : m_content.pictures) {
            if (picture.position < next || picture.position >= end)
                continue;
            result.append(shown.mid(next, picture.position - next));
            result.appendImage(picture.picture, picture.size, picture.source);
            next = picture.position + 1;
        }
        result.append(shown.mid(next, end - next));
        next = end;
    };
    if (!m_preedit.isEmpty()) {
        appendUpTo(m_caret);
        result.append(m_preedit, {.underline = true});
    }
    appendUpTo(int(shown.size()));
    // The unfinished text takes no colour of a run that ends where it stands.
    const int inserted = int(m_preedit.size());
    for (const StyledText::Run &run : m_content.runs) {
        const int end = run.start + run.length;
        // With the caret at 3 and two unfinished units, a run over [1, 3) stays, one over [3, 5)
        // moves to [5, 7), and one over [1, 5) stretches to [1, 7).
        const int first = run.start + (inserted > 0 && run.start >= m_caret ? inserted : 0);
        const int last = end + (inserted > 0 && end > m_caret ? inserted : 0);
        result.setStyle(first, last - first, {.color = run.style.color});
    }
    return result.setLineSpacing(lineSpacing());
}

void TextInput::invalidateLayout()
{
    // The layout is only dropped here; textLayout() builds it again when it is next needed.
    m_layout.reset();
    placePlaceholder();
    update();
}

const TextLayout &TextInput::textLayout() const
{
    const TextLayout::Limits limits{.width = layoutWidth()};
    // Only a change of width is noticed here. Text, font, spacing and unfinished input need
    // invalidateLayout(). A rebuild replaces the object, so the returned reference must not be
    // kept across either.
    if (!m_layout || m_layout->limits() != limits)
        m_layout = std::make_unique<TextLayout>(shownContent(), m_font, limits);
    return *m_layout;
}

QRectF TextInput::textArea() const
{
    return QRectF(bounds()) - m_insets;
}

QRectF TextInput::caretRectInView() const
{
    // Steps back from the end of the unfinished text to the caret within it. With the caret at 3,
    // four unfinished units and the inner caret at 1, this gives 7 - 3 = 4.
    const int position =
        shownPosition(m_caret) - (m_preedit.isEmpty() ? 0 : int(m_preedit.size()) - m_preeditCaret);
    QRectF rect = textLayout().caretRect(position).translated(textOrigin());
    // The bar is centred on the boundary between two characters.
    rect.setLeft(rect.left() - caretWidth / 2);
    rect.setWidth(caretWidth);
    return rect;
}

int TextInput::positionAtPoint(QPointF point) const
{
    const int position = textLayout().positionAt(point - textOrigin());
    if (m_preedit.isEmpty() || position <= m_caret)
        return position;
    // The reverse of shownPosition(). With the caret at 3 and two unfinished units, shown position
    // 6 is 4 in the content, and a point inside the unfinished text gives the caret.
    return std::max(m_caret, position - int(m_preedit.size()));
}

void TextInput::placePlaceholder()
{
    // Unfinished input hides the placeholder as well, although the content is still empty.
    m_placeholder->setVisible(!m_placeholder->text().isEmpty() && m_content.characters.isEmpty() &&
                              m_preedit.isEmpty());
    if (isMultiLine()) {
        m_placeholder->setNumberOfLines(0);
        m_placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The placeholder starts where the text does and wraps at the same width; with one line it
        // takes the text area's width and the view's whole height.
        const QPointF origin = textOrigin();
        const double width = std::max(0.0, layoutWidth());
        m_placeholder->setFrame({origin, QSizeF(width, m_placeholder->sizeThatFits(width).height())});
    } else {
        const QRectF area = textArea();
        m_placeholder->setFrame({area.left(), 0, std::max(0.0, area.width()), height()});
    }
}

void TextInput::layoutSubviews()
{
    placePlaceholder();
    contentDidChange();
    update();
}

// Drawing

void TextInput::draw(QPainter &painter)
{
    const TextLayout &layout = textLayout();
    const QPointF origin = textOrigin();
    painter.save();
    // The extra width keeps half of the caret from being cut off at the edge of the text area, and
    // the bounds still limit it.
    painter.setClipRect(textArea().marginsAdded({caretWidth, 0, caretWidth, 0}) & QRectF(bounds()));
    // The selection is filled first, so that the text lies on top of it.
    if (m_editing && hasSelection()) {
        const int start = shownPosition(std::min(m_caret, m_anchor));
        const int end = shownPosition(std::max(m_caret, m_anchor));
        for (const QRectF &rect : layout.rectsOf(start, end - start))
            painter.fillRect(rect.translated(origin), selectionColor);
    }
    layout.draw(painter, origin, m_color);
    if (m_editing && m_editable && m_caretShown && !hasSelection()) {
        // On whole device pixels, so that the caret stays sharp.
        const double ratio = painter.device()->devicePixelRatioF();
        QRectF caret = caretRectInView();
        // At a ratio of 2, a left edge of 10.3 becomes 21 / 2 = 10.5.
        caret.moveLeft(std::round(caret.left() * ratio) / ratio);
        painter.fillRect(caret, caretColor);
    }
    painter.restore();
}

void TextInput::restartCaretBlink()
{
    // After each edit or move the caret is visible at once, and not in the dark half of a blink.
    m_caretShown = true;
    if (m_editing)
        m_blink.startRepeating(blinkSeconds, {this, [this] {
                                                  m_caretShown = !m_caretShown;
                                                  update();
                                              }});
    update();
}

// Keys and the input method

void TextInput::keyPressEvent(QKeyEvent *event)
{
    // Keys that are not used here go on to View; those that are used get accepted at the end, even
    // when the edit was refused.
    if (!m_editable)
        return View::keyPressEvent(event);
    const bool extends = event->modifiers() & Qt::ShiftModifier;
    const QString &characters = m_content.characters;
    const int start = std::min(m_caret, m_anchor);
    const int end = std::max(m_caret, m_anchor);
    if (event == QKeySequence::SelectAll) {
        m_anchor = 0;
        m_caret = int(characters.size());
        selectionDidChange();
    } else if (event == QKeySequence::Copy) {
        copySelection();
    } else if (event == QKeySequence::Cut) {
        copySelection();
        // copySelection() copies nothing from a hidden text, so cutting must not remove it either.
        if (!(inputMethodHints() & Qt::ImhHiddenText))
            replaceSelection({});
    } else if (event == QKeySequence::Paste) {
        replaceSelection(QGuiApplication::clipboard()->text());
    } else if (event->key() == Qt::Key_Backspace) {
        deleteSelectionOrBefore();
    } else if (event->key() == Qt::Key_Delete) {
        // Without a selection, the next grapheme is selected and then deleted. At the end of the
        // text the range stays empty, and replaceSelection() does nothing.
        if (!hasSelection())
            m_caret = boundaryAfter(QTextBoundaryFinder::Grapheme, characters, m_caret);
        replaceSelection({});
    } else if (event->key() == Qt::Key_Left) {
        // Without Shift, a selection collapses to its left end and the caret takes no further
        // step; the right arrow does the same at the other end.
        moveCaret(hasSelection() && !extends
                      ? start
                      : boundaryBefore(QTextBoundaryFinder::Grapheme, characters, m_caret),
                  extends);
    } else if (event->key() == Qt::Key_Right) {
        moveCaret(hasSelection() && !extends
                      ? end
                      : boundaryAfter(QTextBoundaryFinder::Grapheme, characters, m_caret),
                  extends);
    } else if (event->key() == Qt::Key_Home || (event->key() == Qt::Key_Up && !isMultiLine())) {
        const QRectF caret = caretRectInView();
        // A point far to the left at the caret's height finds the start of the line as it is
        // wrapped. In an input of one line, Home and Up go to the start of the text.
        moveCaret(isMultiLine() ? positionAtPoint({-1e6, caret.center().y()}) : 0, extends);
    } else if (event->key() == Qt::Key_End || (event->key() == Qt::Key_Down && !isMultiLine())) {
        const QRectF caret = caretRectInView();
        moveCaret(isMultiLine() ? positionAtPoint({1e6, caret.center().y()}) : int(characters.size()),
                  extends);
    } else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        moveVertically(event->key() == Qt::Key_Up ? -1 : 1, extends);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A handler takes the key over even with several lines, so no line break is inserted then.
        // With one line and no handler the key is accepted without effect.
        if (m_returned)
            m_returned();
        else if (isMultiLine())
            replaceSelection(u"\n"_qs);
    } else if (isTypedText(event->text()) &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        // Alt is not excluded, so characters typed with its help still arrive.
        replaceSelection(event->text());
    } else {
        return View::keyPressEvent(event);
    }
    event->accept();
}

void TextInput::moveVertically(int lines, bool keepsAnchor)
{
    const QRectF caret = caretRectInView();
    // Looks one point beyond the caret and the spacing between lines. A caret from 20 to 38 with a
    // spacing of 4 probes at 15 for up and 43 for down. The column is taken from the present caret
    // and not remembered from earlier moves.
    const double y = lines < 0 ? caret.top() - 1 - lineSpacing() : caret.bottom() + 1 + lineSpacing();
    moveCaret(positionAtPoint({caret.center().x(), y}), keepsAnchor);
}

void TextInput::copySelection()
{
    if (!hasSelection() || inputMethodHints() & Qt::ImhHiddenText)
        return;
    // Pictures are copied as the text that they stand for.
    QGuiApplication::clipboard()->setText(
        sourceText(std::min(m_caret, m_anchor), std::max(m_caret, m_anchor)));
}

void TextInput::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_editable)
        return event->ignore();
    const bool replaces = event->replacementLength() > 0 || event->replacementStart() != 0;
    // Finished text is handled before the new unfinished text, and the old one is cleared first,
    // because the commit takes its place.
    if (!event->commitString().isEmpty() || replaces) {
        m_preedit.clear();
        if (replaces) {
            // The range to replace is relative to the caret. With the caret at 5, a start of -2
            // and a length of 2 select [3, 5), which the commit then overwrites.
            const int from = wholeUnit(m_content.characters, m_caret + event->replacementStart());
            m_anchor = from;
            m_caret = wholeUnit(m_content.characters, from + event->replacementLength());
        }
        // The commit string is the user's text like any other: it may be cut, filtered or refused.
        if (!replaceSelection(event->commitString()) && replaces)
            m_anchor = m_caret;
    }
    const QString preedit = event->preeditString();
    // Composing over a selection deletes it once, as the first unfinished text arrives; later
    // events find m_preedit filled.
    if (!preedit.isEmpty() && hasSelection() && m_preedit.isEmpty())
        replaceSelection({});
    m_preedit = preedit;
    // The inner caret stands at the end unless a cursor attribute places it elsewhere.
    m_preeditCaret = int(preedit.size());
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            m_preeditCaret = std::clamp(attribute.start, 0, int(preedit.size()));
        else if (attribute.type == QInputMethodEvent::Selection && preedit.isEmpty()) {
            // Without unfinished text, the input method may set the selection in the content
            // itself.
            m_anchor = wholeUnit(m_content.characters, attribute.start);
            m_caret = wholeUnit(m_content.characters, attribute.start + attribute.length);
        }
    }
    invalidateLayout();
    contentDidChange();
    // Only the rectangles are reported here; an edit made above was already reported by
    // tellChange().
    updateInputMethod(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
    event->accept();
}

QVariant TextInput::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The input method sees the shown form, so a masked text does not reach it in the clear. The
    // equal lengths let stored positions serve for it too.
    const QString shown = displayed(m_content.characters);
    const int start = std::min(m_caret, m_anchor);
    const int end = std::max(m_caret, m_anchor);
    switch (query) {
    case Qt::ImEnabled:
        return m_editable;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
        return caretRectInView();
    case Qt::ImFont:
        return m_font;
    case Qt::ImCursorPosition:
    case Qt::ImAbsolutePosition:
        return m_caret;
    case Qt::ImAnchorPosition:
        return m_anchor;
    case Qt::ImSurroundingText:
        return shown;
    case Qt::ImCurrentSelection:
        return shown.mid(start, end - start);
    case Qt::ImTextBeforeCursor:
        return shown.left(m_caret);
    case Qt::ImTextAfterCursor:
        return shown.mid(m_caret);
    case Qt::ImHints:
        return int(inputMethodHints() | (isMultiLine() ? Qt::ImhMultiLine : Qt::ImhNone));
    default:
        return View::inputMethodQuery(query);
    }
}

void TextInput::updateInputMethod(Qt::InputMethodQueries queries)
{
    // The input method serves the focused widget, so others stay silent.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(queries);
}

// Focus

void TextInput::focusInEvent(QFocusEvent *event)
{
    View::focusInEvent(event);
    // An input that kept editing while another window was active does not report a new beginning
    // when the focus returns.
    if (!m_editing) {
        m_editing = true;
        m_began();
    }
    restartCaretBlink();
}

void TextInput::focusOutEvent(QFocusEvent *event)
{
    View::focusOutEvent(event);
    // Turning to another program or a menu leaves the input as it was.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        m_blink.stop();
        m_caretShown = false;
        update();
        return;
    }
    if (m_editing)
        finishEditing();
}

void TextInput::finishEditing()
{
    // Cleared first, so that contentDidChange() and the listener already see an input that is no
    // longer edited. Unfinished text is discarded and the selection collapses to the caret.
    m_editing = false;
    m_blink.stop();
    m_preedit.clear();
    m_anchor = m_caret;
    invalidateLayout();
    contentDidChange();
    m_ended();
}

void TextInput::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    // The wish is used up here, so showing the input again later does not take the focus once
    // more.
    if (std::exchange(m_wantsFocus, false))
        setFocus(Qt::OtherFocusReason);
}

// Pointer

void TextInput::mousePressEvent(QMouseEvent *event)
{
    if (!m_editable || event->button() != Qt::LeftButton)
        return View::mousePressEvent(event);
    // Committing can change the text, so it has to happen before the point is turned into a
    // position.
    if (!m_preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    moveCaret(positionAtPoint(event->position()), event->modifiers() & Qt::ShiftModifier);
    m_selectingWithPointer = true;
    event->accept();
}

void TextInput::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_selectingWithPointer)
        return View::mouseMoveEvent(event);
    // The anchor stays where the press put it, so dragging spans the selection.
    moveCaret(positionAtPoint(event->position()), true);
    event->accept();
}

void TextInput::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a release that ends a selection begun here is taken; others go on to View.
    if (!std::exchange(m_selectingWithPointer, false))
        return View::mouseReleaseEvent(event);
    event->accept();
}

void TextInput::mouseDoubleClickEvent(QMouseEvent *event)
{
    // In a hidden text, selecting a word would give away where words begin and end.
    if (!m_editable || event->button() != Qt::LeftButton || inputMethodHints() & Qt::ImhHiddenText)
        return View::mouseDoubleClickEvent(event);
    const QString &characters = m_content.characters;
    const int at = positionAtPoint(event->position());
    // One unit further on, so that a click at the very start of a word finds that word. In "ab
    // cd", position 3 looks back from 4 to 3 and then forward to 5, which selects "cd"; looking
    // back from 3 would find the space.
    m_anchor =
        boundaryBefore(QTextBoundaryFinder::Word, characters, std::min(at + 1, int(characters.size())));
    m_caret = boundaryAfter(QTextBoundaryFinder::Word, characters, m_anchor);
    // Dragging on after the double click moves the caret while the anchor stays at the start of
    // the word.
    m_selectingWithPointer = true;
    selectionDidChange();
    event->accept();
}

} // namespace ui
