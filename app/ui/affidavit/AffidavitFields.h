#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "core/model/AffidavitData.h"

class QComboBox;
class QLineEdit;

namespace brenmoor {

struct Session;

// Ties the affidavit screen's text boxes and drop-downs to fields of the
// case's AffidavitData: a box stores its field as it changes, and Refresh
// shows every field again as the case holds it, quietly.
class AffidavitFields : public QObject {
public:
    using Field = std::function<std::string&(AffidavitData&)>;

    explicit AffidavitFields(Session& session, QObject* parent = nullptr);

    AffidavitData& Affidavit();
    void Bind(QLineEdit* edit, Field field);
    void Bind(QComboBox* combo, Field field);
    void Refresh();

private:
    struct Binding {
        QLineEdit* edit = nullptr;
        QComboBox* combo = nullptr;
        Field field;
    };

    Session& session_;
    std::vector<Binding> bindings_;
};

}  // namespace brenmoor
