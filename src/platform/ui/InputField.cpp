/*
 * Turns key presses and typed characters into an edited UTF-8 string and shows it through a label
 * and a placeholder. Selecting or clicking focuses the field and saves the text in original_; from
 * then on OnUpdateSelected edits text_ until Return, Escape, deselection or disabling ends the
 * edit. Added characters pass Accepts one byte at a time, whether typed or given to Set. After a
 * change the visuals are refreshed first and the listeners told second, so a handler finds the
 * label up to date.
 */
#include "platform/ui/InputField.h"

#include <cctype>
#include <string_view>

#include "platform/core/Reflection.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, which the mask tests.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts the bytes that start a character: "né" is three bytes and gives 2.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Bytes from 0x80 up count as letters, so non-ASCII characters pass without being decoded. The
// cast matters: isalpha is undefined for a negative char.
bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

// Judges one byte against the text before it, so rules such as "minus only first" need `cur` to be
// the text built so far.
bool InputField::Accepts(const std::string& cur, char c) const {
    if (c == '\n' && !multiLine()) return false;
    if (static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\t') return false;
    // A limit counts characters, so the bytes of one character stay together.
    if (characterLimit > 0 && !IsContinuation(c) &&
        CodePoints(cur) >= static_cast<size_t>(characterLimit))
        return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            return IsDigit(c) ||
                   (c == '-' && cur.empty() && contentType == ContentType::IntegerNumber);
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return true;
            if (c == '-') return cur.empty();
            // Point and comma share one allowance: after "1.5" both are refused.
            if (c == '.' || c == ',') return cur.find_first_of(".,") == std::string::npos;
            return false;
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsLetter(c);
        case ContentType::Name:
            return IsLetter(c) || c == ' ' || c == '\'';
        case ContentType::EmailAddress:
            if (IsDigit(c) || IsLetter(c)) return true;
            if (c == '@') return cur.find('@') == std::string::npos;
            return std::string_view("!#$%&'*+-/=?^_`{|}~.").find(c) != std::string_view::npos;
        default:
            return true;
    }
}

// Filters into a growing copy, so each byte is judged against what was already kept: "--5" in an
// IntegerNumber field becomes "-5". If the filtered result equals the current text, neither the
// visuals nor the listeners are touched.
void InputField::Set(const std::string& s, bool sendCallback) {
    std::string filtered;
    for (char c : s)
        if (Accepts(filtered, c)) filtered += c;
    if (filtered == text_) return;
    text_ = std::move(filtered);
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(text_);
}

// Steps back from the last byte to the one that starts the character, then erases from there: in
// "né" the end moves from 2 to 1 and both bytes of "é" go.
void InputField::Backspace() {
    if (text_.empty()) return;
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(text_[end])) --end;
    text_.erase(end);
}

// The focus check keeps a second call, say a click after OnSelect, from overwriting original_ with
// half-edited text.
void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that deactivates the field again returns at once and
    // onEndEdit is not repeated.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    // Ending an edit here leaves the selection alone, so a click can focus the field again without
    // a new OnSelect.
    if (eventData.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused_) return;
    eventData.Use();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Compared before text_ is overwritten. The old text is back before the edit ends, so
        // onEndEdit receives the restored text.
        const bool changed = text_ != original_;
        text_ = original_;
        UpdateVisuals();
        if (changed) onValueChanged.Invoke(text_);
        DeactivateInputField();
        return;
    }
    // Comes after the Escape branch, so a read-only field can still be left with Escape.
    if (readOnly) return;
    // Kept to compare at the end: several characters in one frame give a single onValueChanged,
    // and edits that cancel out give none.
    const std::string before = text_;
    bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    for (char c : Input::inputString()) {
        if (c == '\b') {
            Backspace();
        } else if (c == '\n' || c == '\r') {
            if (lineType == LineType::MultiLineNewline) {
                if (Accepts(text_, '\n')) text_ += '\n';
            } else {
                submit = true;
                // Characters after the line break in this frame's string are dropped.
                break;
            }
        } else if (Accepts(text_, c)) {
            text_ += c;
        }
    }
    if (text_ != before) {
        UpdateVisuals();
        onValueChanged.Invoke(text_);
    }
    // In MultiLineNewline the Return key may have set submit, but it never ends the edit.
    // Otherwise the order is onValueChanged, onSubmit, onEndEdit.
    if (submit && lineType != LineType::MultiLineNewline) {
        onSubmit.Invoke(text_);
        DeactivateInputField();
    }
}

void InputField::OnDisable() {
    // Ends the edit before the base class handles the disabling, so onEndEdit still fires for a
    // field disabled while focused.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateVisuals() {
    if (Text* label = textComponent.get()) {
        const bool hidden = contentType == ContentType::Password || contentType == ContentType::Pin;
        // One mask character per code point, not per byte, so a hidden "né" shows two.
        std::string shown = hidden ? std::string(CodePoints(text_), asteriskChar) : text_;
        if (label->text != shown) label->text = std::move(shown);
    }
    if (Graphic* p = placeholder.get(); p && p->enabled() != text_.empty())
        p->SetEnabled(text_.empty());
}

void InputField::Reflect(ComponentBuilder<InputField>& r) {
    // The names stand in the order of the enumerators; keep both lists in step.
    platform::EnumNames<LineType>("SingleLine MultiLineSubmit MultiLineNewline");
    platform::EnumNames<ContentType>(
        "Standard Autocorrected IntegerNumber DecimalNumber "
        "Alphanumeric Name EmailAddress Password Pin Custom");
    r.Base<Selectable>();
    r.FIELD(textComponent);
    r.FIELD(placeholder);
    r.FIELD(contentType);
    r.FIELD(lineType);
    r.FIELD(characterLimit);
    r.FIELD(readOnly);
    r.FIELD_AS("text", text_);
    r.FIELD(onValueChanged);
    r.FIELD(onEndEdit);
    r.FIELD(onSubmit);
    r.METHOD(SetText);
    r.METHOD(ActivateInputField);
    r.METHOD(DeactivateInputField);
}

}  // namespace platform
