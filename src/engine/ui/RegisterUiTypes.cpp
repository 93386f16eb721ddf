/*
 * Tells the engine how to load the UI's assets and which members of each UI component are
 * reachable by name. RegisterUiTypes first installs the two asset loaders, then describes each
 * component through a TypeBuilder that pairs a string with a member pointer. Members shared by a
 * family go through two helpers, WidgetFields for the widget types and TweenFields for the tweens,
 * so a shared field is added in one place. A new member of a component stays unknown to these
 * tables until it gets its own line here.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiSprite.h"
#include "engine/ui/UiTexture.h"
#include "engine/ui/UiTween.h"

namespace dg {
namespace {

// A base class's member as a member of the registered type.
template <class T, class B, class M>
M T::*As(M B::*member) {
    // Naming an inherited member through a derived class still yields a pointer to a member of the
    // base: &UiLabel::width has the type of the class that declares width. The cast turns it into
    // a member pointer of T, so that it matches the type the builder describes. For UiWidget's own
    // members it changes nothing.
    return static_cast<M T::*>(member);
}

// Adds the common widget fields directly to the type being built, and is called for UiWidget as
// well as for the label, sprite and texture. The builder is taken by non-const reference, so the
// caller has to pass a named one.
template <class W>
void WidgetFields(TypeBuilder<W>& b) {
    b.Field("width", As<W>(&W::width))
        .Field("height", As<W>(&W::height))
        .Field("pivot", As<W>(&W::pivot))
        .Field("depth", As<W>(&W::depth))
        .Field("color", As<W>(&W::color))
        .Field("hitArea", As<W>(&W::hitArea))
        .Field("anchor", As<W>(&W::anchor));
}

// Describes what the tweens share, while from and to are named through T itself, so each tween
// brings its own value type. T must offer all the members listed, otherwise the instantiation does
// not compile.
template <class T>
void TweenFields(TypeBuilder<T>& b) {
    // The word template is needed because b depends on T; without it the compiler would read the <
    // after Base as a comparison. The casts on Replay and ResetToBeginning settle the exact type
    // void (T::*)(), which picks the version without arguments if the name is overloaded and
    // converts a pointer to a base's method.
    b.template Base<UiTween>()
        .Field("duration", As<T>(&T::duration))
        .Field("delay", As<T>(&T::delay))
        .Field("easing", As<T>(&T::easing))
        .Field("style", As<T>(&T::style))
        .Field("ignoreTimeScale", As<T>(&T::ignoreTimeScale))
        .Field("onFinished", As<T>(&T::onFinished))
        .Field("from", &T::from)
        .Field("to", &T::to)
        .Operation("Replay", static_cast<void (T::*)()>(&T::Replay))
        .Operation("ResetToBeginning", static_cast<void (T::*)()>(&T::ResetToBeginning));
}

}  // namespace

void RegisterUiTypes() {
    // The font is built straight from the file's bytes; the path is not passed on.
    Resources::RegisterLoader(".ttf", [](const AssetSource& src) -> std::shared_ptr<Asset> {
        return std::make_shared<UiFont>(src.bytes);
    });
    // The path goes along with the text because UiAtlas::Parse puts it in front of its error
    // messages.
    Resources::RegisterLoader(".atlas", [](const AssetSource& src) -> std::shared_ptr<Asset> {
        return UiAtlas::Parse(src.bytes, src.file.string());
    });

    // UiRoot is the one type here that sets an order of its own; the other registrations leave it
    // at the builder's default.
    TypeBuilder<UiRoot>("UiRoot")
        .Order(-100)
        .Field("virtualWidth", &UiRoot::virtualWidth)
        .Field("virtualHeight", &UiRoot::virtualHeight)
        .Field("match", &UiRoot::match)
        .Field("keepWidth", &UiRoot::keepWidth);
    TypeBuilder<UiPanel>("UiPanel")
        .Field("alpha", &UiPanel::alpha)
        .Field("depth", &UiPanel::depth)
        .Field("clipping", &UiPanel::clipping)
        .Field("clipCenter", &UiPanel::clipCenter)
        .Field("clipSize", &UiPanel::clipSize)
        .Field("clipOffset", &UiPanel::clipOffset);

    // A named builder, unlike the temporaries used for UiRoot and UiPanel, because WidgetFields
    // takes a non-const reference and a temporary cannot bind to it.
    TypeBuilder<UiWidget> widget("UiWidget");
    WidgetFields(widget);
    widget.Operation("UpdateAnchors", &UiWidget::UpdateAnchors);

    TypeBuilder<UiLabel> label("UiLabel");
    // The base is declared and the widget fields are added as well, so they are listed under the
    // label's own type. UiSprite and UiTexture follow the same pattern.
    label.Base<UiWidget>();
    WidgetFields(label);
    label.Field("text", &UiLabel::text)
        .Field("font", &UiLabel::font)
        .Field("bold", &UiLabel::bold)
        .Field("fontSize", &UiLabel::fontSize)
        .Field("lineSpacing", &UiLabel::lineSpacing)
        .Field("alignment", &UiLabel::alignment)
        .Field("verticalAlignment", &UiLabel::verticalAlignment)
        .Field("overflow", &UiLabel::overflow)
        .Field("wrap", &UiLabel::wrap)
        .Field("maxLines", &UiLabel::maxLines)
        .Operation("SetText", &UiLabel::SetText);

    TypeBuilder<UiSprite> sprite("UiSprite");
    sprite.Base<UiWidget>();
    WidgetFields(sprite);
    // The registered name need not be the member's name: "spriteType" is bound to UiSprite::type.
    // Renaming a member is a local change, while changing a string here changes the name others
    // must use.
    sprite.Field("atlas", &UiSprite::atlas)
        .Field("spriteName", &UiSprite::spriteName)
        .Field("spriteType", &UiSprite::type)
        .Field("fillDirection", &UiSprite::fillDirection)
        .Field("fillAmount", &UiSprite::fillAmount)
        .Field("fillInvert", &UiSprite::fillInvert)
        .Field("fillCenter", &UiSprite::fillCenter);

    TypeBuilder<UiTexture> texture("UiTexture");
    texture.Base<UiWidget>();
    WidgetFields(texture);
    texture.Field("mainTexture", &UiTexture::mainTexture).Field("uvRect", &UiTexture::uvRect);

    // isEnabled is the button's own flag, separate from switching the component off. A button with
    // isEnabled false still swallows a press in UiEventSystem, whereas a component that is
    // switched off does not block it.
    TypeBuilder<UiButton>("UiButton")
        .Field("isEnabled", &UiButton::isEnabled)
        .Field("defaultColor", &UiButton::defaultColor)
        .Field("hoverColor", &UiButton::hoverColor)
        .Field("pressedColor", &UiButton::pressedColor)
        .Field("disabledColor", &UiButton::disabledColor)
        .Field("tweenTarget", &UiButton::tweenTarget)
        .Field("duration", &UiButton::duration)
        .Field("onClick", &UiButton::onClick)
        .Operation("SetIsEnabled", &UiButton::SetIsEnabled);

    // SetValue is offered as an operation next to the plain value field, so it can be called by
    // name as well as the field being set.
    TypeBuilder<UiSlider>("UiSlider")
        .Field("value", &UiSlider::value)
        .Field("numberOfSteps", &UiSlider::numberOfSteps)
        .Field("direction", &UiSlider::direction)
        .Field("foreground", &UiSlider::foreground)
        .Field("thumb", &UiSlider::thumb)
        .Field("onChange", &UiSlider::onChange)
        .Operation("SetValue", &UiSlider::SetValue);

    TypeBuilder<UiScrollView>("UiScrollView")
        .Field("movement", &UiScrollView::movement)
        .Field("momentumAmount", &UiScrollView::momentumAmount)
        .Field("dampenStrength", &UiScrollView::dampenStrength)
        .Field("restrictWithinPanel", &UiScrollView::restrictWithinPanel)
        .Field("centerOnChild", &UiScrollView::centerOnChild)
        .Field("springStrength", &UiScrollView::springStrength)
        .Field("currentMomentum", &UiScrollView::currentMomentum)
        .Operation("StopMomentum", &UiScrollView::StopMomentum);

    // Registered ahead of the concrete tweens, which name it as their base. It gets no fields
    // here, since TweenFields adds the common ones to each concrete tween.
    TypeBuilder<UiTween>("UiTween");
    TypeBuilder<AlphaTween> alpha("AlphaTween");
    TweenFields(alpha);
    TypeBuilder<PositionTween> position("PositionTween");
    TweenFields(position);
    // An extra field for this tween alone, added on the same builder after the shared ones.
    position.Field("worldSpace", &PositionTween::worldSpace);
    TypeBuilder<ScaleTween> scale("ScaleTween");
    TweenFields(scale);
    TypeBuilder<RotationTween> rotation("RotationTween");
    TweenFields(rotation);
    TypeBuilder<ColorTween> color("ColorTween");
    TweenFields(color);
}

}  // namespace dg
