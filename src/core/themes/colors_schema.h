/*
 * Stores a scheme as a required group and an optional group, and fills gaps when a role is read,
 * not when the scheme is built. An empty role borrows from a related one, and such fallbacks can
 * chain, but each chain ends at a required role or at opaque black. The required group alone is
 * therefore enough for every accessor to give an answer.
 */
#pragma once

#include <QColor>
#include <QRgb>

#include <optional>

enum class Brightness { Light, Dark };

// The application's colour scheme: the Material Design 3 colour roles plus the brightness.
// Immutable; a change of appearance makes a new one.
class AppColorScheme
{
public:
    // These fields have no fallback. A designated initialiser that omits one still compiles and
    // leaves an invalid QColor, or Light for brightness.
    struct Required
    {
        Brightness brightness;
        QColor primary;
        QColor onPrimary;
        QColor secondary;
        QColor onSecondary;
        QColor error;
        QColor onError;
        QColor background;
        QColor onBackground;
        QColor surface;
        QColor onSurface;
    };
    // A role left out reads as its default (see the accessors).
    struct Optional
    {
        // Only an empty optional triggers the fallback; a transparent or invalid QColor stored
        // here counts as set and is returned as it is.
        std::optional<QColor> primaryContainer{};
        std::optional<QColor> onPrimaryContainer{};
        std::optional<QColor> secondaryContainer{};
        std::optional<QColor> onSecondaryContainer{};
        std::optional<QColor> tertiary{};
        std::optional<QColor> onTertiary{};
        std::optional<QColor> tertiaryContainer{};
        std::optional<QColor> onTertiaryContainer{};
        std::optional<QColor> errorContainer{};
        std::optional<QColor> onErrorContainer{};
        std::optional<QColor> surfaceVariant{};
        std::optional<QColor> onSurfaceVariant{};
        std::optional<QColor> outline{};
        std::optional<QColor> outlineVariant{};
        std::optional<QColor> shadow{};
        std::optional<QColor> scrim{};
        std::optional<QColor> inverseSurface{};
        std::optional<QColor> onInverseSurface{};
        std::optional<QColor> inversePrimary{};
        std::optional<QColor> surfaceTint{};
    };

    // Leaves the whole optional group empty, so tertiary, for example, reads as secondary.
    explicit AppColorScheme(const Required &required) : m_required(required) {}
    AppColorScheme(const Required &required, const Optional &optional)
        : m_required(required), m_optional(optional)
    {
    }

    // The generated baseline scheme of the seed, except that primary is the seed itself (alpha
    // included), surfaceTint carries the generated primary tone, and outlineVariant and scrim
    // keep their defaults.
    static AppColorScheme fromColor(QRgb seed, Brightness brightness);

    Brightness brightness() const { return m_required.brightness; }
    bool isDark() const { return brightness() == Brightness::Dark; }

    QColor primary() const { return m_required.primary; }
    QColor onPrimary() const { return m_required.onPrimary; }
    // A container falls back to its plain role and its on-colour to the matching on-colour, so the
    // two stay a pair. Supplying just one of them mixes a given colour with a borrowed one.
    QColor primaryContainer() const { return m_optional.primaryContainer.value_or(primary()); }
    QColor onPrimaryContainer() const
    {
        return m_optional.onPrimaryContainer.value_or(onPrimary());
    }
    QColor secondary() const { return m_required.secondary; }
    QColor onSecondary() const { return m_required.onSecondary; }
    QColor secondaryContainer() const
    {
        return m_optional.secondaryContainer.value_or(secondary());
    }
    QColor onSecondaryContainer() const
    {
        return m_optional.onSecondaryContainer.value_or(onSecondary());
    }
    QColor tertiary() const { return m_optional.tertiary.value_or(secondary()); }
    QColor onTertiary() const { return m_optional.onTertiary.value_or(onSecondary()); }
    // Falls back through the tertiary accessor, not the field: with neither set, the result is
    // secondary; with tertiary alone set, the container follows it.
    QColor tertiaryContainer() const { return m_optional.tertiaryContainer.value_or(tertiary()); }
    QColor onTertiaryContainer() const
    {
        return m_optional.onTertiaryContainer.value_or(onTertiary());
    }
    QColor error() const { return m_required.error; }
    QColor onError() const { return m_required.onError; }
    QColor errorContainer() const { return m_optional.errorContainer.value_or(error()); }
    QColor onErrorContainer() const { return m_optional.onErrorContainer.value_or(onError()); }
    QColor background() const { return m_required.background; }
    QColor onBackground() const { return m_required.onBackground; }
    QColor surface() const { return m_required.surface; }
    QColor onSurface() const { return m_required.onSurface; }
    QColor surfaceVariant() const { return m_optional.surfaceVariant.value_or(surface()); }
    QColor onSurfaceVariant() const { return m_optional.onSurfaceVariant.value_or(onSurface()); }
    QColor outline() const { return m_optional.outline.value_or(onBackground()); }
    // Falls back to onBackground directly, not to outline, so setting outline alone does not
    // change this role.
    QColor outlineVariant() const { return m_optional.outlineVariant.value_or(onBackground()); }
    QColor shadow() const { return m_optional.shadow.value_or(QColor::fromRgba(0xff000000)); }
    QColor scrim() const { return m_optional.scrim.value_or(QColor::fromRgba(0xff000000)); }
    // The inverse pair swaps the surface pair: onSurface becomes the fill and surface the content
    // on it, which keeps the contrast between them.
    QColor inverseSurface() const { return m_optional.inverseSurface.value_or(onSurface()); }
    QColor onInverseSurface() const { return m_optional.onInverseSurface.value_or(surface()); }
    QColor inversePrimary() const { return m_optional.inversePrimary.value_or(onPrimary()); }
    QColor surfaceTint() const { return m_optional.surfaceTint.value_or(primary()); }

private:
    // No member function changes either group after construction, though assigning a whole scheme
    // still replaces both.
    Required m_required;
    Optional m_optional;
};
