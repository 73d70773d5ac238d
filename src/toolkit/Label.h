#pragma once

#include <QLabel>
#include <string>

namespace lexmoor {

// Our label control: a caption at a fixed place, no word wrap, line feeds
// start new lines. With AutoSize it takes its text's size, growing to the
// right from Left; otherwise it keeps its size and cuts the text off. A label
// out of sight takes its size when it is shown: measuring text is what starts
// the font system, and the hidden windows need not pay for it at start-up.
class Label : public QLabel {
public:
    Label(QWidget* parent, const char* objectName, int left, int top, int width, int height,
          bool visible);

    bool Visible() const { return !isHidden(); }
    int Left() const { return x(); }
    int Top() const { return y(); }
    void setLeft(int left);
    void setTop(int top);

    std::string Caption() const;
    void setCaption(const std::string& utf8);

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // Font by the names the windows use ("Comic Sans MS", "MS Sans Serif",
    // "黑体"), height in pixels.
    void setFontSpec(const char* family, int pixelHeight, bool bold, QColor colour);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitToText();
    bool autoSize_ = false;
    bool fitWhenShown_ = false;
};

}  // namespace lexmoor
