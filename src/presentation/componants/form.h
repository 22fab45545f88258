#pragma once

#include "presentation/componants/form_member.h"

#include <QList>
#include <QQuickItem>

// A group of fields validated together, like a sign-in form. Fields inside it (at any depth)
// register themselves; nothing is validated until the form is:
//   Form { id: form; ColumnLayout { DefaultTextField { ... } DefaultTextField { ... } } }
//   DefaultButton { onPressAction: if (form.validate()) submit() }
// Enter in one of its fields asks it to be sent as its submit button would:
//   Form { onSubmitRequested: sendButton.pressAction() }
// Its implicit size is that of its largest child, so it can wrap a layout.
class Form : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int fieldCount READ fieldCount NOTIFY fieldsChanged)

public:
    explicit Form(QQuickItem *parent = nullptr);
    ~Form() override;

    // Validates every field (each shows or clears its message); true when none failed.
    Q_INVOKABLE bool validate();
    // A field was confirmed with Enter.
    Q_INVOKABLE void requestSubmit() { emit submitRequested(); }
    int fieldCount() const { return int(m_fields.size()); }

    // A field leaves before it is destroyed; a Form tells its fields before it is destroyed.
    void registerField(FormMember *field);
    void unregisterField(FormMember *field);
    // The nearest Form among the item's ancestors (the item itself included), or null.
    static Form *enclosing(QQuickItem *item);

signals:
    void fieldsChanged();
    void submitRequested();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void updateImplicitSize();

    QList<FormMember *> m_fields;
};
