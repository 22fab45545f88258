#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

class AppColorScheme;

// Colours the program chooses itself (where no fixed colour is prescribed), picked from the
// current scheme by measured contrast, so that they read for any accent colour in both
// brightnesses. A scheme's primary is the raw accent the student chose: a yellow one is nearly
// as light as the page, so what would be drawn in it or on it falls back to a role that
// contrasts. Every scheme change notifies all of them at once.
class ContrastColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The keyboard focus ring: onSurface, which stands out by 3:1 from every surface a ring
    // is drawn on (else black or white); and the line drawn along its inner edge in the
    // contrasting background, which sets it off from a control of the ring's colour. Of the
    // two, one reads on anything behind them, the glass of a card over a picture included.
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY schemeChanged)
    Q_PROPERTY(QColor focusRingLine READ focusRingLine NOTIFY schemeChanged)
    // The accent for icons, bars and badges on the page's surfaces and in text fields (3:1),
    // and what is drawn on a badge of it (4.5:1).
    Q_PROPERTY(QColor accentGraphic READ accentGraphic NOTIFY schemeChanged)
    Q_PROPERTY(QColor onAccentGraphic READ onAccentGraphic NOTIFY schemeChanged)
    // The accent for text on the page's surfaces (4.5:1).
    Q_PROPERTY(QColor accentText READ accentText NOTIFY schemeChanged)
    // A fill of the accent's hue under a white label (4.5:1): the accent, or its tone 40.
    Q_PROPERTY(QColor accentUnderWhite READ accentUnderWhite NOTIFY schemeChanged)

public:
    explicit ContrastColors(QObject *parent = nullptr);

    static QColor focusRingOf(const AppColorScheme &scheme);
    static QColor focusRingLineOf(const AppColorScheme &scheme);
    static QColor accentGraphicOf(const AppColorScheme &scheme);
    static QColor onAccentGraphicOf(const AppColorScheme &scheme);
    static QColor accentTextOf(const AppColorScheme &scheme);
    static QColor accentUnderWhiteOf(const AppColorScheme &scheme);

    QColor focusRing() const;
    QColor focusRingLine() const;
    QColor accentGraphic() const;
    QColor onAccentGraphic() const;
    QColor accentText() const;
    QColor accentUnderWhite() const;

    Q_INVOKABLE static double ratio(const QColor &a, const QColor &b);
    // `preferred` where it stands out from the opaque `surface` by `minimum`, else black or
    // white, whichever stands out more.
    Q_INVOKABLE static QColor readableOn(const QColor &surface, const QColor &preferred,
                                         double minimum);

signals:
    void schemeChanged();
};
