# The README's picture of a coil as Blender shows it: a glTF that coilgen wrote, imported as any
# user would (upright, its hexagonal tube shaded faceted), rendered headless on the processor by
# Cycles. Run by scripts/coilgen-pictures.sh as
#   blender -b --factory-startup --python blender-picture.py -- COIL.glb OUT.png
import math
import sys

import bpy
import numpy
from mathutils import Vector

# Debian's numpy no longer has numpy.bool, which Blender 3.4's glTF importer uses.
numpy.bool = bool

source, picture = sys.argv[sys.argv.index("--") + 1:]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=source)
coil = next(o for o in bpy.context.scene.objects if o.type == "MESH")

material = bpy.data.materials.new("coil")
material.use_nodes = True
shader = material.node_tree.nodes["Principled BSDF"]
shader.inputs["Base Color"].default_value = (0.7, 0.3, 0.08, 1)
shader.inputs["Roughness"].default_value = 0.4
coil.data.materials.clear()
coil.data.materials.append(material)

# A floor under the coil, to show which way is up.
low = min((coil.matrix_world @ v.co).z for v in coil.data.vertices)
bpy.ops.mesh.primitive_plane_add(size=20, location=(0, 0, low))

scene = bpy.context.scene
scene.world = bpy.data.worlds.new("sky")
scene.world.color = (0.25, 0.27, 0.3)
bpy.ops.object.light_add(type="SUN", rotation=(math.radians(40), math.radians(10), math.radians(30)))
bpy.context.object.data.energy = 2.5
camera_at = Vector((4.2, -4.2, 3.0))
bpy.ops.object.camera_add(location=camera_at)
camera = bpy.context.object
camera.rotation_euler = (Vector((0, 0, 0.1)) - camera_at).to_track_quat("-Z", "Y").to_euler()
camera.data.lens = 62
scene.camera = camera

scene.render.engine = "CYCLES"
scene.cycles.device = "CPU"
scene.cycles.samples = 64
scene.cycles.use_denoising = False
scene.render.resolution_x = 640
scene.render.resolution_y = 480
scene.render.filepath = picture
bpy.ops.render.render(write_still=True)
