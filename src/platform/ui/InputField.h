// A one-line (or multi-line) text entry. Selecting it (a tap) focuses it;
// while focused it takes the frame's typed characters, Backspace, Return
// (ends a one-line edit) and Escape (puts back the text it had when focus
// came, and ends the edit). Typed characters are filtered by the content
// type and cut at characterLimit (0: no limit). onValueChanged follows every
// change of the text; onEndEdit comes when focus goes.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Graphic;
class Text;
struct UiTypes;

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    CARPARK_REFLECT(InputField);
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;
    bool readOnly = false;
    char asteriskChar = '*';
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& s) { Set(s, true); }
    void SetTextWithoutNotify(const std::string& s) { Set(s, false); }
    bool isFocused() const { return focused_; }
    bool multiLine() const { return lineType != LineType::SingleLine; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnDisable() override;

protected:
    void UpdateVisuals() override;

private:
    friend struct UiTypes;
    void Set(const std::string& s, bool sendCallback);
    // The text after appending `c`, filtered; false when `c` is refused.
    bool Accepts(const std::string& current, char c) const;
    void Backspace();

    std::string text_;
    std::string original_;
    bool focused_ = false;
};

}  // namespace platform
