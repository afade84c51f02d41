// The root of the framework's classes, and the macros that give a class its run-time record.
//
// In a class body:        VEL_DECLARE_SERIAL(CObjPoly)
// In its source file:     VEL_IMPLEMENT_SERIAL(CObjPoly, CDrawObj, 0)
// Kind tests:             pObj->IsKindOf(RUNTIME_CLASS(CObjPoly))
//
// VEL_DECLARE_DYNAMIC / VEL_IMPLEMENT_DYNAMIC(class, declaredBase) give a record for kind tests;
// VEL_DECLARE_DYNCREATE / VEL_IMPLEMENT_DYNCREATE add creation by name; VEL_DECLARE_SERIAL /
// VEL_IMPLEMENT_SERIAL(class, declaredBase, schema) make the class storable through archives.
// The declared base must be the class itself's C++ base or one of its C++ ancestors (or CObject);
// it may skip classes in between, and kind tests then skip them too.
#pragma once

#include "platform/archive/runtime_class.h"

class CArchive;

class CObject {
 public:
  virtual ~CObject() = default;

  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);

  // Kind test by the declared base chain of the run-time records.
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

  static const CRuntimeClass classCObject;
  static const CRuntimeClass* GetThisClass() { return &classCObject; }

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define VEL_DECLARE_DYNAMIC(class_name)                                     \
 public:                                                                    \
  static const CRuntimeClass class##class_name;                             \
  static const CRuntimeClass* GetThisClass() { return &class##class_name; } \
  const CRuntimeClass* GetRuntimeClass() const override;

#define VEL_DECLARE_DYNCREATE(class_name) \
  VEL_DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define VEL_DECLARE_SERIAL(class_name) VEL_DECLARE_DYNCREATE(class_name)

// clang-format off
#define VEL_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, pfnNew)                          \
  constinit const CRuntimeClass class_name::class##class_name{                                     \
      #class_name, sizeof(class_name), schema, pfnNew, RUNTIME_CLASS(base_name)};                  \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return &class##class_name; }          \
  static const ::vel::RuntimeClassRegistration velClassRegistration_##class_name(                  \
      &class_name::class##class_name);
// clang-format on

#define VEL_IMPLEMENT_DYNAMIC(class_name, base_name) \
  VEL_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFF, nullptr)

#define VEL_IMPLEMENT_DYNCREATE(class_name, base_name)           \
  CObject* class_name::CreateObject() { return new class_name; } \
  VEL_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFF, &class_name::CreateObject)

#define VEL_IMPLEMENT_SERIAL(class_name, base_name, schema)      \
  CObject* class_name::CreateObject() { return new class_name; } \
  VEL_IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, &class_name::CreateObject)
