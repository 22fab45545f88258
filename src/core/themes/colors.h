/*
 * Declares the QML singleton through which views read theme colours as properties. A binding calls
 * a getter, the getter asks scheme() for the current scheme, and the colour comes from there or is
 * computed from it. When AppThemes reports a change, schemeChanged fires and bindings on these
 * properties read again through the same path. Since no colour is stored in the object, there is
 * nothing to refresh before the signal goes out.
 */
#pragma once

#include "core/themes/colors_schema.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// The colours of the current scheme for the views. Holds none of its own: every read goes to
// AppThemes, and every scheme change notifies all properties at once, so a change of
// brightness or accent reaches every binding in one pass.
class AppColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark NOTIFY schemeChanged)
    // Black on a light scheme, white on a dark one: app bar titles and icons.
    Q_PROPERTY(QColor brightnessColor READ brightnessColor NOTIFY schemeChanged)
    // The outline at half opacity.
    Q_PROPERTY(QColor dividerColor READ dividerColor NOTIFY schemeChanged)
    // A card's colour: the surface, lifted a little towards onSurface in a dark scheme so that a
    // raised card stands out where a shadow barely shows.
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY schemeChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY schemeChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY schemeChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY schemeChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY schemeChanged)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY schemeChanged)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY schemeChanged)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor error READ error NOTIFY schemeChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY schemeChanged)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY schemeChanged)
    Q_PROPERTY(QColor background READ background NOTIFY schemeChanged)
    Q_PROPERTY(QColor onBackground READ onBackground NOTIFY schemeChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY schemeChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY schemeChanged)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant NOTIFY schemeChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY schemeChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY schemeChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY schemeChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY schemeChanged)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY schemeChanged)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY schemeChanged)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY schemeChanged)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY schemeChanged)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint NOTIFY schemeChanged)

public:
    // Subscribes to AppThemes, so creating the object is all the set-up it needs. The default
    // argument matters: the QML engine builds a singleton through a constructor it can call
    // without arguments.
    explicit AppColors(QObject *parent = nullptr);

    // Role names in the order a scheme lists them, for views that show every role.
    Q_INVOKABLE static QStringList roleNames();

    // Static, so C++ code can read the current scheme without an AppColors object; such code gets
    // no notice of changes unless it connects to a signal itself. The getters below call it on
    // each read instead of keeping the reference, which is what lets them follow a change of
    // scheme.
    static const AppColorScheme &scheme();

    // Comes from the scheme itself, not from measuring its colours. brightnessColor and
    // cardColorOf choose their result by the same flag, so they cannot disagree with it.
    bool isDark() const { return scheme().isDark(); }
    QColor brightnessColor() const;
    QColor dividerColor() const;
    // Applies the card rule to the current scheme; the rule itself lives in cardColorOf.
    QColor cardColor() const { return cardColorOf(scheme()); }
    // Takes the scheme as an argument and reads no current state, so a card's colour can be worked
    // out for a scheme that is not in use. A light scheme gives back its surface unchanged.
    static QColor cardColorOf(const AppColorScheme &scheme);
    // From here on, each getter hands back the scheme's colour of the same name, unaltered. A new
    // role needs a getter here, a Q_PROPERTY with the NOTIFY signal, and its name in roleNames;
    // without the last, views that list the roles would miss it.
    QColor primary() const { return scheme().primary(); }
    QColor onPrimary() const { return scheme().onPrimary(); }
    QColor primaryContainer() const { return scheme().primaryContainer(); }
    QColor onPrimaryContainer() const { return scheme().onPrimaryContainer(); }
    QColor secondary() const { return scheme().secondary(); }
    QColor onSecondary() const { return scheme().onSecondary(); }
    QColor secondaryContainer() const { return scheme().secondaryContainer(); }
    QColor onSecondaryContainer() const { return scheme().onSecondaryContainer(); }
    QColor tertiary() const { return scheme().tertiary(); }
    QColor onTertiary() const { return scheme().onTertiary(); }
    QColor tertiaryContainer() const { return scheme().tertiaryContainer(); }
    QColor onTertiaryContainer() const { return scheme().onTertiaryContainer(); }
    // A colour like the others: reading it tells nothing about whether something failed.
    QColor error() const { return scheme().error(); }
    QColor onError() const { return scheme().onError(); }
    QColor errorContainer() const { return scheme().errorContainer(); }
    QColor onErrorContainer() const { return scheme().onErrorContainer(); }
    QColor background() const { return scheme().background(); }
    QColor onBackground() const { return scheme().onBackground(); }
    // Also the base that cardColorOf starts from, so changing a scheme's surface changes its cards
    // too.
    QColor surface() const { return scheme().surface(); }
    QColor onSurface() const { return scheme().onSurface(); }
    QColor surfaceVariant() const { return scheme().surfaceVariant(); }
    QColor onSurfaceVariant() const { return scheme().onSurfaceVariant(); }
    // dividerColor is derived from this one, not from outlineVariant.
    QColor outline() const { return scheme().outline(); }
    QColor outlineVariant() const { return scheme().outlineVariant(); }
    QColor shadow() const { return scheme().shadow(); }
    QColor scrim() const { return scheme().scrim(); }
    QColor inverseSurface() const { return scheme().inverseSurface(); }
    QColor onInverseSurface() const { return scheme().onInverseSurface(); }
    QColor inversePrimary() const { return scheme().inversePrimary(); }
    QColor surfaceTint() const { return scheme().surfaceTint(); }

signals:
    // Carries no value, so C++ receivers must read the getters again. It is shared by every
    // property, which means a binding is evaluated again even when its own colour stayed the same.
    void schemeChanged();
};
